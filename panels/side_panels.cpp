#include "panels/side_panels.hpp"

#include <algorithm>

#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/scroll_view.hpp"
#include "engine/template_check.hpp"
#include "framework/method_script.hpp"
#include "framework/panel.hpp"
#include "model/errors.hpp"
#include "model/records.hpp"
#include "model/item_texts.hpp"

void 声明侧板模板名称() {
    std::vector<std::string> 名{
        "财富/财富_0", "财富/财富视图/物品列表", "角色/角色_0",     "角色/角色视图/角色列表",
        "商店/商品_0", "商店/商店视图/商品列表", "坐骑面板/坐骑_0", "坐骑面板/坐骑面板视图/坐骑列表"};
    const std::pair<const char*, std::vector<const char*>> 页签[] = {
        {"财富", {"装备文本", "消耗文本", "宠物文本", "功法文本"}},
        {"角色", {"玩家文本", "亲人文本", "好友文本", "夫妻文本"}},
        {"商店", {"商品_11", "商品_22"}},
    };
    for (const auto& [板, 标签] : 页签) {
        const std::string 前缀 = std::string(板) == "商店" ? "商品_" : std::string(板) + "_";
        for (size_t k = 0; k < 标签.size(); ++k) {
            const std::string 钮 = std::string(板) + "/" + 板 + "页签/" + 前缀 + std::to_string(k + 1);
            名.push_back(钮);
            名.push_back(钮 + "/" + 标签[k]);
        }
    }
    engine::declare_template_names("面板/主页", std::move(名));
}

namespace {

// Empties a list before it is redrawn and shows its top again.
void 清空列表(engine::Node& 列表) {
    方法脚本::单例().清理(列表, 0);
    if (auto* 视图 = 列表.parent() ? 列表.parent()->get<engine::ScrollView>() : nullptr)
        视图->vertical_position(1);
}

// Shows the quiet line beside a list exactly while the list has no entry: after a tab is drawn
// empty, and after its last entry was sold or removed.
class 空列表提示 : public engine::Component {
  public:
    engine::Ref<engine::Node> 列表;
    engine::Ref<engine::Node> 提示;
    std::string type_name() const override { return "空列表提示"; }

  protected:
    void update() override {
        rest();  // a list changes only in a frame that has work of its own
        if (!列表 || !提示) return;
        const auto& 条 = 列表->child_list();
        const bool 空 =
            std::none_of(条.begin(), 条.end(), [](const auto& c) { return !c->destroy_pending(); });
        if (提示->active_self() != 空) 提示->set_active(空);
    }
};

// The list's "暂无" line (the node named after the list + "暂无" beside it), watched from then on.
void 看守空列表(engine::Node& 列表) {
    engine::Node* 视图 = 列表.parent();
    engine::Node* 提示 = 视图 ? 视图->child_named(列表.name() + "暂无") : nullptr;
    if (!提示 || 视图->get<空列表提示>()) return;
    auto& 看 = 视图->add<空列表提示>();
    看.列表 = 列表;
    看.提示 = *提示;
}

}  // namespace

void 翻到页签(const 面板& 页, const std::string& 前缀, int32_t 个数, int32_t 打开, engine::Node& 列表) {
    for (int32_t k = 0; k < 个数; ++k) {
        auto& 钮 = 页.必取UI<engine::Button>(前缀 + std::to_string(k + 1));
        钮.interactable(k != 打开);
        钮.selected(k == 打开);
    }
    清空列表(列表);
    看守空列表(列表);
}

侧板& 主页侧板代码() {
    static 主页侧板 代码;
    return 代码;
}

玩家& 当前玩家() {
    return *资源脚本::单例().玩家();
}

角色& 当前主角() {
    auto& 槽 = 当前玩家();
    if (!槽.角色) throw 规则错误("当前存档没有主角");
    return *槽.角色;
}

void 减少一件(std::vector<std::shared_ptr<道具>>& 列表, const std::shared_ptr<道具>& 物,
              const 物品条目& 条目) {
    if (物->数量 == 1) {
        移除记录(列表, 物);
        条目.节点.destroy();
    } else {
        物->数量 -= 1;
        条目.介绍.plain(消耗介绍(*物));
    }
}
