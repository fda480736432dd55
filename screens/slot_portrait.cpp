/*
 * Puts the stored look of a slot's protagonist on its card. The portrait node is instantiated
 * under the card the first time there is someone to show; later calls find it by name and refill
 * it, or hide it when no protagonist is given.
 */
#include "screens/slot_portrait.hpp"

#include <array>

#include "engine/assets.hpp"
#include "engine/image.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"

namespace {
constexpr std::array<const char*, 4> 层{"后发", "身体", "衣服", "头发"};
// The look sprites share one 400 × 520 canvas; the card shows them at this scale.
constexpr float 缩放 = 0.6f;
}  // namespace

namespace 存档立绘 {

void 声明模板名称() {
    engine::declare_template_names("UI/存档立绘", {"后发", "身体", "衣服", "头发"});
}

void 显示(engine::Node& 卡, const 角色* z) {
    engine::Node* 框 = 卡.find("存档立绘");
    if (!z) {
        if (框) 框->set_active(false);
        return;
    }
    if (!框) 框 = &卡.add_child(engine::scene().assets().instantiate_detached("UI/存档立绘"));
    框->set_active(true);
    for (std::size_t i = 0; i < 层.size(); ++i) {
        engine::Node& 节 = 框->at(层[i]);
        auto* 图 = 节.get<engine::Image>();
        // A look with fewer than four entries, or a sprite that isn't found, makes the layer
        // transparent, so a reused card shows nothing of the protagonist before.
        auto 精灵 = i < z->皮肤数组.size() ? engine::assets().try_sprite(z->皮肤数组[i]) : nullptr;
        图->sprite(精灵);
        auto 色 = 图->color();
        色.a = 精灵 ? 255 : 0;
        图->color(色);
        if (精灵) {
            图->set_native_size();
            节.local_scale({缩放, 缩放});
        }
    }
}

}  // namespace 存档立绘
