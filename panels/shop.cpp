// The shop "商店": the passing merchant's stock in two tabs, sold at full value.
#include <fmt/format.h>

#include "panels/texts.hpp"

#include "framework/method_script.hpp"
#include "model/records.hpp"
#include "framework/entries.hpp"
#include "model/item_texts.hpp"
#include "panels/side_panels.hpp"

using namespace fmt::literals;

namespace {

// Pays for one unit; false (and nothing paid) when the stones do not reach.
bool 付款(const 道具& 物) {
    auto& 槽 = 当前玩家();
    if (槽.灵石() < 物.价值) return false;
    槽.灵石(槽.灵石() - 物.价值);
    return true;
}

using 存货表 = std::vector<std::shared_ptr<道具>> 侧板宿主::*;

// One offer per stock record: "购买" pressable by the stones at the time the list is drawn, nothing to
// throw away. A press that is paid for runs 成交 (the goods change hands), then the labels refresh.
void 上架(主页侧板& 代码, 侧板宿主& 页, 存货表 存货, std::string (*介绍)(const 道具&),
          void (*成交)(侧板宿主&, const std::shared_ptr<道具>&, const 物品条目&)) {
    engine::Ref<侧板宿主> 本(页);
    for (const auto& 物 : 页.*存货) {
        物品条目 条目 = 新建物品条目(页.节点("商品列表"), 物->名称);
        条目.介绍.plain(介绍(*物));
        条目.使用文本.plain(std::string(面板文本::购买));
        条目.使用.key("b");
        条目.使用.interactable(当前玩家().灵石() >= 物->价值);
        条目.丢弃.node().set_active(false);
        条目.使用.on_press([&代码, 本, 存货, 物, 条目, 成交] {
            if (!本 || !含有记录((*本).*存货, 物) || !付款(*物)) return;
            成交(*本, 物, 条目);
            代码.更新商店页面物品数量(*本);
            本->更新灵石();
        });
    }
}

}  // namespace

void 主页侧板::打开商店面板(侧板宿主& 页) {
    页.节点("商店").anchored_position(侧板打开位置);
    更新商店页面物品数量(页);
    更新商店列表(页, 0);
}

void 主页侧板::更新商店列表(侧板宿主& 页, int32_t v) {
    翻到页签(页, "商品_", 2, v, 页.节点("商品列表"));
    if (v == 0)
        商店装备列表(页);
    else if (v == 1)
        商店消耗列表(页);
}

void 主页侧板::商店装备列表(侧板宿主& 页) {
    上架(*this, 页, &侧板宿主::商人装备列表, 装备介绍,
         [](侧板宿主& 页, const std::shared_ptr<道具>& 物, const 物品条目& 条目) {
             当前主角().装备背包.push_back(方法脚本::深拷贝(*物));
             移除记录(页.商人装备列表, 物);
             条目.节点.destroy();
         });
}

void 主页侧板::商店消耗列表(侧板宿主& 页) {
    上架(*this, 页, &侧板宿主::商人消耗列表, 消耗介绍,
         [](侧板宿主& 页, const std::shared_ptr<道具>& 物, const 物品条目& 条目) {
             // Stacks by name and quality; a new stack starts at one.
             auto& 背包 = 当前主角().消耗背包;
             auto 同类 = std::find_if(背包.begin(), 背包.end(), [&](const std::shared_ptr<道具>& 有) {
                 return 有->名称 == 物->名称 && 有->道具品质 == 物->道具品质;
             });
             if (同类 != 背包.end()) {
                 (*同类)->数量 += 1;
             } else {
                 auto 新 = 方法脚本::深拷贝(*物);
                 新->数量 = 1;
                 背包.push_back(std::move(新));
             }
             减少一件(页.商人消耗列表, 物, 条目);
         });
}

void 主页侧板::更新商店页面物品数量(侧板宿主& 页) {
    页.必取UI<engine::Text>("商品_11").plain(
        fmt::format(面板文本::装备页签, "count"_a = 页.商人装备列表.size()));
    页.必取UI<engine::Text>("商品_22").plain(
        fmt::format(面板文本::消耗页签, "count"_a = 页.商人消耗列表.size()));
}
