#include "panels/side_panels.hpp"

#include "data/registry.hpp"
#include "engine/button.hpp"
#include "engine/scroll_view.hpp"
#include "engine/template_check.hpp"
#include "framework/method_script.hpp"
#include "framework/panel.hpp"
#include "model/errors.hpp"
#include "model/records.hpp"
#include "panels/item_texts.hpp"

void 声明侧板模板名称() {
    std::vector<std::string> 名{"财富/财富_0", "财富/财富视图/物品列表", "角色/角色_0", "角色/角色视图/角色列表",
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
    if (auto* 视图 = 列表.parent() ? 列表.parent()->get<engine::ScrollView>() : nullptr) 视图->vertical_position(1);
}

}  // namespace

void 翻到页签(const 面板& 页, const std::string& 前缀, int32_t 个数, int32_t 打开, engine::Node& 列表) {
    for (int32_t k = 0; k < 个数; ++k)
        页.必取UI<engine::Button>(前缀 + std::to_string(k + 1)).interactable(k != 打开);
    清空列表(列表);
}

玩家& 当前玩家() { return *资源脚本::单例().玩家(); }

角色& 当前主角() {
    auto& 槽 = 当前玩家();
    if (!槽.角色) throw 规则错误("当前存档没有主角");
    return *槽.角色;
}

void 减少一件(std::vector<std::shared_ptr<道具>>& 列表, const std::shared_ptr<道具>& 物, const 物品条目& 条目) {
    if (物->数量 == 1) {
        移除记录(列表, 物);
        条目.节点.destroy();
    } else {
        物->数量 -= 1;
        条目.介绍.plain(消耗介绍(*物));
    }
}
