/*
 * Shows the book of ended lives: start() makes sure the save root is loaded, fills the totals,
 * figures and chart from 往生录, then adds one pressable entry per record. The text and chart rows
 * come from free functions that only read the record book, so they work without the panel.
 * Pressing an entry opens the 此生 panel on its own copy of the record.
 */
#include "screens/past_lives.hpp"

#include "screens/texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "framework/registry.hpp"
#include "engine/bar_chart.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "model/year_kind.hpp"
#include "screens/life_verdict.hpp"
#include "screens/summary.hpp"

using namespace fmt::literals;

namespace {
// Same order as the paths in a record's 皮肤, since start() pairs the two by index.
constexpr std::array<const char*, 4> 立绘层{"立绘/后发", "立绘/身体", "立绘/衣服", "立绘/头发"};
}

// With no record to name, or a highest realm left empty, that part reads 无 instead.
std::string 往生总计(const 往生录& 录, int32_t 飞升次数) {
    const auto* 长 = 录.最长寿();
    const auto* 高 = 录.最高境界();
    return fmt::format(
        页面文本::往生总计, "lives"_a = 录.人生总数, "ascended"_a = 飞升次数,
        "longest"_a = 长 ? fmt::format(页面文本::最长寿者, "name"_a = 长->名称, "age"_a = 长->年龄)
                         : std::string(页面文本::无),
        "highest"_a = 高 && !高->最高境界.empty()
                          ? fmt::format(页面文本::最高境界者, "realm"_a = 高->最高境界, "name"_a = 高->名称)
                          : std::string(页面文本::无));
}

namespace {

// A name never counted reads as 0; find is used because the table is const and must not gain
// entries.
int64_t 次数(const 计次表& 表, const std::string& 名) {
    auto it = 表.find(名);
    return it == 表.end() ? 0 : it->second;
}

}  // namespace

std::string 往生统计(const 往生录& 录) {
    const auto& 计 = 录.累计;
    std::string 结局;
    // All four endings are printed in this fixed order, even at 0.
    for (const char* 名 : {"寿终", "战死", "飞升", "删档"}) {
        if (!结局.empty()) 结局 += 页面文本::结局分隔;
        结局 += fmt::format(页面文本::结局计数, "outcome"_a = 名, "count"_a = 次数(计.结局, 名));
    }
    // The most frequent kinds of year, childhood's fixed ones aside; ties in the chain's order.
    std::vector<std::pair<std::string, int64_t>> 事;
    for (const auto 种 : 年事种类表)
        if (种 != "童年" && 次数(计.事件, std::string(种)) > 0)
            事.emplace_back(std::string(种), 次数(计.事件, std::string(种)));
    // Stable, so equal counts keep the order of 年事种类表: counts 4, 9, 4, 1 come out as 9, 4, 4 and
    // the last is cut by the limit of three below.
    std::stable_sort(事.begin(), 事.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string 常见;
    for (std::size_t i = 0; i < 事.size() && i < 3; ++i) {
        if (i) 常见 += 页面文本::常见分隔;
        常见 += fmt::format(页面文本::常见之事, "kind"_a = 事[i].first, "count"_a = 事[i].second);
    }
    return fmt::format(页面文本::往生统计, "years"_a = 计.年数, "won"_a = 计.胜, "lost"_a = 计.负,
                       "fled"_a = 计.逃, "outcomes"_a = 结局,
                       "common"_a = 常见.empty() ? std::string(页面文本::无) : 常见);
}

std::vector<engine::BarChart::Row> 境界图行(const 往生录& 录, const std::vector<std::string>& 境界名) {
    std::vector<engine::BarChart::Row> 行;
    // Adds a row only if its label is not there yet, so several realm names that 大境界 maps to one
    // major realm share a single row. The linear search keeps the rows in order of first
    // appearance.
    const auto 加 = [&](const std::string& 大) {
        if (std::none_of(行.begin(), 行.end(), [&](const auto& r) { return r.label == 大; }))
            行.push_back({大, 次数(录.累计.境界, 大)});
    };
    // The table goes first: it fixes the order of the rows and brings in realms that no life has
    // reached, at 0.
    for (const auto& 名 : 境界名) 加(大境界(名));
    // A realm no longer in the table (a life of other tables) still shows.
    for (const auto& [大, 数] : 录.累计.境界)
        if (数 > 0) 加(大);
    return 行;
}

std::string 往生条目文字(const 往生记录& r, bool 未了) {
    const std::string 称号 = 此生称号名(r);
    return fmt::format("{0}　{1}岁　{2}{3}\n{4}　{5}", r.名称, r.年龄,
                       r.最高境界.empty() ? "凡人" : r.最高境界, 称号.empty() ? "" : "　" + 称号,
                       结局说法(r, 未了), r.日期);
}

void 往生录面板::声明模板名称() {
    engine::declare_template_names("面板/往生录",
                                   {"返回", "总计", "列表", "列表/往生列表", "空", "列表/往生列表/统计",
                                    "列表/往生列表/境界图标题", "列表/往生列表/境界图"});
    engine::declare_template_names("UI/图表行", {"label", "bar", "value"});
    engine::declare_template_names("UI/往生条目",
                                   {"立绘/后发", "立绘/身体", "立绘/衣服", "立绘/头发", "文字"});
}

void 往生录面板::start() {
    const auto& 根 = 资源->存档;
    if (!根) {
        // Opened before any slot panel read the file.
        资源->存档 = 方法脚本::读档().存档;
    }
    // Taken only after the read above, which may have replaced 资源->存档.
    const auto& 录 = 资源->存档->往生;
    节点("总计").get<engine::Text>()->plain(往生总计(录, 资源->存档->飞升次数));
    节点("空").set_active(录.记录.empty());
    // With no records the figures and the chart are hidden and 空 shows in their place; their
    // contents are still filled in below.
    for (const char* 名 : {"统计", "境界图标题", "境界图"}) 节点(名).set_active(!录.记录.empty());
    节点("统计").get<engine::Text>()->plain(往生统计(录));
    std::vector<std::string> 境界名;
    // Rules without a value are skipped; the chart's rows follow the order of this table.
    for (const auto& [键, 规则] : 资源->境界生成规则)
        if (规则) 境界名.push_back(规则->名称);
    auto& 图 = 节点("境界图").add<engine::BarChart>(
        [] { return engine::scene().assets().instantiate_detached("UI/图表行"); });
    图.header("境界", "世数");
    图.rows(境界图行(录, 境界名));
    auto& 列表 = 节点("往生列表");
    for (const auto& r : 录.记录) {
        const bool 未了 = 资源->存档->存有此生(r.编号) && !r.一命;  // 一命 ends for good
        auto 条 = engine::scene().assets().instantiate_detached("UI/往生条目");
        for (std::size_t i = 0; i < 立绘层.size(); ++i) {
            auto* 图 = 条->at(立绘层[i]).get<engine::Image>();
            // A record with fewer than four paths, or a picture that cannot be found, gives a null
            // sprite; that layer is then made fully transparent through its alpha while its other
            // colour channels stay as the template set them.
            auto 精灵 = i < r.皮肤.size() ? engine::assets().try_sprite(r.皮肤[i]) : nullptr;
            图->sprite(精灵);
            auto 色 = 图->color();
            色.a = 精灵 ? 255 : 0;
            图->color(色);
        }
        条->at("文字").get<engine::Text>()->plain(往生条目文字(r, 未了));
        条->local_scale({1, 1});
        // r is captured by value, here and again for the panel's setup, so the press does not
        // depend on the record staying in place in 录.记录.
        条->get<engine::Button>()->on_press([r, 未了] {
            方法脚本::单例().显示面板<此生面板>("此生", 3, [r, 未了](此生面板& 面) {
                面.记录 = r;
                面.未了 = 未了;
            });
        });
        列表.add_child(std::move(条));
    }
}

void 往生录面板::点击(const std::string& 名称) {
    if (名称 == "返回") 关闭面板();
}
