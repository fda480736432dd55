// The wealth panel "财富": equipment, consumables, pets and techniques of the protagonist, sold,
// used or discarded from their entries.
#include <algorithm>

#include "panels/texts.hpp"
#include <cmath>

#include <fmt/format.h>

#include "framework/confirm.hpp"
#include "framework/registry.hpp"
#include "framework/method_script.hpp"
#include "model/ageing.hpp"
#include "model/errors.hpp"
#include "model/records.hpp"
#include "framework/entries.hpp"
#include "model/item_texts.hpp"
#include "panels/pill.hpp"
#include "panels/side_panels.hpp"

using namespace fmt::literals;

namespace {

// Half the value, rounded down, in single precision.
int64_t 半价(const 道具& 物) {
    return static_cast<int64_t>(std::floor(static_cast<float>(物.价值) * 0.5f));
}

// One entry per record of a list of the protagonist, with "丢弃" only: its press takes the record out
// of the list, runs 之后 (a sale pays there) and removes the entry. When 先问 names a loss for the
// record (something worn), the press asks first.
template <class T>
void 列出可丢弃(主页侧板& 代码, 侧板宿主& 页, std::vector<std::shared_ptr<T>> 角色::*列表,
                std::string (*介绍)(const T&), const std::string& 按钮文字,
                void (*之后)(侧板宿主&, const T&) = nullptr, std::string (*先问)(const T&) = nullptr) {
    engine::Ref<侧板宿主> 本(页);
    for (const auto& 记录 : 当前主角().*列表) {
        物品条目 条目 = 新建物品条目(页.节点("物品列表"), 记录->名称);
        条目.介绍.plain(介绍(*记录));
        条目.使用.node().set_active(false);
        条目.丢弃文本.plain(按钮文字);
        if (按钮文字 == 面板文本::半价出售) 条目.丢弃.key("s");
        auto 去掉 = [&代码, 本, 列表, 记录, 之后, 条目] {
            if (!本 || !移除记录(当前主角().*列表, 记录)) return;  // already gone
            if (之后) 之后(*本, *记录);
            代码.更新财富页面物品数量(*本);
            条目.节点.destroy();
        };
        条目.丢弃.on_press([记录, 先问, 去掉] {
            const std::string 后果 = 先问 ? 先问(*记录) : std::string();
            if (后果.empty())
                去掉();
            else
                请确认(后果, 去掉);
        });
    }
}

// The same thing in another record: a copy made when it entered a bag (a gift is worn as the item
// table's record while the bag holds its copy).
bool 同一件(const 道具& a, const 道具& b) {
    return a.名称 == b.名称 && a.分类索引 == b.分类索引 && a.道具品质 == b.道具品质 &&
           a.功法品质 == b.功法品质;
}

// 物 is what the protagonist wears as 穿着: the record itself, or the thing it is a copy of when the
// worn record is not in the bag (a gift).
bool 穿着的是(const std::shared_ptr<道具>& 穿着, const std::vector<std::shared_ptr<道具>>& 包,
              const 道具& 物) {
    return 穿着 && (穿着.get() == &物 || (!含有记录(包, 穿着) && 同一件(*穿着, 物)));
}

std::string 出售穿着装备(const 道具& 物) {
    const auto& 主 = 当前主角();
    if (!穿着的是(主.武器, 主.装备背包, 物) && !穿着的是(主.防具, 主.装备背包, 物)) return {};
    return fmt::format(面板文本::出售穿着, "item"_a = 物.名称);
}

std::string 丢弃所修功法(const 道具& 物) {
    const auto& 主 = 当前主角();
    if (!穿着的是(主.功法, 主.功法背包, 物)) return {};
    return fmt::format(面板文本::丢弃所修, "item"_a = 物.名称);
}

// After 去掉的 has left 包 (sold or discarded): what was worn as that thing is taken off at once, or
// worn as the copy the bag still holds, so its bonus no longer counts.
void 卸下(std::shared_ptr<道具>& 穿着, const std::vector<std::shared_ptr<道具>>& 包, const 道具& 去掉的) {
    if (!穿着 || (穿着.get() != &去掉的 && (含有记录(包, 穿着) || !同一件(*穿着, 去掉的)))) return;
    const auto 剩下 =
        std::find_if(包.begin(), 包.end(), [&](const auto& d) { return d && 同一件(*d, 去掉的); });
    穿着 = 剩下 != 包.end() ? *剩下 : nullptr;
}

}  // namespace

void 主页侧板::打开财富面板(侧板宿主& 页) {
    页.节点("财富").anchored_position(侧板打开位置);
    更新财富页面物品数量(页);
    更新财富列表(页, 0);
}

void 主页侧板::更新财富列表(侧板宿主& 页, int32_t v) {
    翻到页签(页, "财富_", 4, v, 页.节点("物品列表"));
    switch (v) {
        case 0:
            更新装备背包(页);
            break;
        case 1:
            更新消耗背包(页);
            break;
        case 2:
            更新宠物背包(页);
            break;
        case 3:
            更新功法背包(页);
            break;
        default:
            break;
    }
}

void 主页侧板::更新财富页面物品数量(侧板宿主& 页) {
    const 角色& 主 = 当前主角();
    页.必取UI<engine::Text>("装备文本")
        .plain(fmt::format(面板文本::装备页签, "count"_a = 主.装备背包.size()));
    页.必取UI<engine::Text>("消耗文本")
        .plain(fmt::format(面板文本::消耗页签, "count"_a = 主.消耗背包.size()));
    页.必取UI<engine::Text>("宠物文本")
        .plain(fmt::format(面板文本::宠物页签, "count"_a = 主.宠物列表.size()));
    页.必取UI<engine::Text>("功法文本")
        .plain(fmt::format(面板文本::功法页签, "count"_a = 主.功法背包.size()));
}

void 主页侧板::更新装备背包(侧板宿主& 页) {
    列出可丢弃<道具>(
        *this, 页, &角色::装备背包, 装备介绍, std::string(面板文本::半价出售),
        [](侧板宿主& 页, const 道具& 物) {
            auto& 槽 = 当前玩家();
            槽.得灵石(半价(物));
            页.更新灵石();
            auto& 主 = 当前主角();
            卸下(主.武器, 主.装备背包, 物);
            卸下(主.防具, 主.装备背包, 物);
        },
        出售穿着装备);
}

void 主页侧板::更新消耗背包(侧板宿主& 宿主) {
    engine::Ref<侧板宿主> 页(宿主);
    for (const auto& 物 : 当前主角().消耗背包) {
        物品条目 条目 = 新建物品条目(宿主.节点("物品列表"), 物->名称);
        条目.介绍.plain(消耗介绍(*物));
        条目.使用.interactable(物->分类索引 != 5);  // damage items are thrown in battle only
        条目.丢弃文本.plain(std::string(面板文本::半价出售));
        条目.丢弃.key("s");
        条目.丢弃.on_press([this, 页, 物, 条目] {
            auto& 背包 = 当前主角().消耗背包;
            if (!页 || !含有记录(背包, 物)) return;  // the last unit is already gone
            auto& 槽 = 当前玩家();
            槽.得灵石(半价(*物));
            减少一件(背包, 物, 条目);
            页->更新灵石();
            更新财富页面物品数量(*页);
        });
        条目.使用.on_press([this, 页, 物, 条目] {
            auto& 主 = 当前主角();
            if (!页 || !含有记录(主.消耗背包, 物)) return;
            switch (物->分类索引) {
                case 2: {
                    if (!主.境界) throw 规则错误("主角没有境界，无法服丹");
                    const 突破结果 结果 = 丹药突破(物->效力, *主.境界);
                    if (结果.成功) {
                        // The rule first: a missing one leaves the realm as it was.
                        const auto& 规则 = 资源脚本::单例().境界生成规则.at(主.境界索引 + 结果.提升);
                        主.境界 = std::make_shared<境界>(*规则);
                        主.境界索引 += 结果.提升;
                        页->start_routine(页->相关事件(突破文字(主)));
                    } else {
                        页->start_routine(页->相关事件(fmt::format(面板文本::服丹精进, "item"_a = 物->名称)));
                    }
                    break;
                }
                case 3:
                    主._血量 = 主.血量() + 物->回血;
                    break;
                case 4:
                    主._灵力 = 主.灵力() + 物->回灵;
                    break;
                default:
                    break;
            }
            减少一件(主.消耗背包, 物, 条目);
            更新财富页面物品数量(*页);
            页->更新玩家角色属性();
        });
    }
}

void 主页侧板::更新宠物背包(侧板宿主& 页) {
    列出可丢弃<角色>(*this, 页, &角色::宠物列表, 宠物卡片, std::string(面板文本::丢弃));
}

void 主页侧板::更新功法背包(侧板宿主& 页) {
    列出可丢弃<道具>(
        *this, 页, &角色::功法背包, 功法介绍, std::string(面板文本::丢弃),
        [](侧板宿主&, const 道具& 物) {
            auto& 主 = 当前主角();
            卸下(主.功法, 主.功法背包, 物);
        },
        丢弃所修功法);
}
