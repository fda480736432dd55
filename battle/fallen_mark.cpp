#include "battle/fallen_mark.hpp"

#include "engine/button.hpp"
#include "engine/node.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"

void 声明阵亡标记模板() {
    engine::declare_template_names("UI/阵亡标记", {"名称"});
}

void 留下阵亡标记(const engine::Node& 单位) {
    engine::Node* 格 = 单位.parent();
    if (!格) return;  // dragged out of its cell when it fell: no cell to mark
    engine::Node& 标记 = 方法脚本::单例().加载<engine::Node>("UI/阵亡标记");
    标记.set_parent(*格);
    标记.local_scale({1, 1});
    标记.sibling_index(单位.sibling_index());  // under the unit, so under whatever comes later
    // A unit card's label is its name.
    const auto* 按钮 = 单位.get<engine::Button>();
    标记.at("名称").get<engine::Text>()->plain(按钮 ? 按钮->label() : std::string());
}
