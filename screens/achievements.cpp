/*
 * Shows the achievement table against the book of those reached. Opening the panel reads the book
 * from its file and keeps it with the newest life's figures, so changing tabs only sorts and
 * rebuilds the rows from that copy. The counting, ordering and row texts are free functions that
 * get the table, the book and the figures as arguments and touch no panel state.
 */
#include "screens/achievements.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/button.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/registry.hpp"
#include "save/achievement_file.hpp"
#include "screens/achievement_news.hpp"

std::string 成就进度(const std::vector<成就定义>& 表, const 成就簿& 簿) {
    // Counts table entries found in the book, not the book's own size: a record whose name the
    // table lacks is left out, so the first number cannot exceed the second.
    const auto 达 =
        std::count_if(表.begin(), 表.end(), [&](const 成就定义& d) { return 簿.找(d.名称) != nullptr; });
    return fmt::format("已达成 {0} / {1}", 达, 表.size());
}

std::vector<const 成就定义*> 成就顺序(const std::vector<成就定义>& 表, const 成就簿& 簿, bool 按等级) {
    std::vector<const 成就定义*> 序;
    for (const auto& d : 表) 序.push_back(&d);
    // The book keeps them in the order reached: its position is when.
    const auto 何时 = [&](const 成就定义* d) -> std::ptrdiff_t {
        const auto* a = 簿.找(d->名称);
        // 找 must return a pointer into 已达成 itself, as the subtraction yields its index. With
        // indexes 0 and 2 reached, the descending sort gives 2, 0, then the -1 of those not
        // reached, which the stable sort leaves in table order.
        return a ? a - 簿.已达成.data() : -1;
    };
    if (按等级)
        std::stable_sort(序.begin(), 序.end(), [](auto* a, auto* b) { return a->等级 < b->等级; });
    else
        std::stable_sort(序.begin(), 序.end(), [&](auto* a, auto* b) { return 何时(a) > 何时(b); });
    return 序;
}

std::string 成就条目文字(const 成就定义& d, const 已达成就* 达, const 人生数值表& 数值) {
    if (!达 && d.隐藏) return fmt::format("？？？　第{0}阶\n{1}", d.等级, d.提示);
    std::string s = fmt::format("{0}　第{1}阶\n{2}", d.名称, d.等级, d.说明);
    if (达)
        s += fmt::format("\n{0}　{1}岁　{2}", 达->人名, 达->年龄, 达->日期);
    else if (const auto p = 数值.empty() ? std::nullopt : 成就进度值(d.条件, 数值))
        s += fmt::format("\n{0} {1}/{2}", p->名, p->现, p->目标);
    return s;
}

人生数值表 最近数值(const 往生录& 录, int32_t 飞升次数) {
    人生经历 经;
    int32_t 年龄 = 0;
    if (!录.记录.empty()) {
        const auto& r = 录.记录.front();
        经.最高境界索引 = r.最高境界索引;
        经.胜 = r.胜;
        经.负 = r.负;
        经.计数 = r.计数;
        年龄 = r.年龄;
    }
    auto 数值 = 人生数值(经, 录, 飞升次数);
    // Added by hand under the same name as in 成就记事::查看, so progress is measured on the figures
    // that decide whether an achievement is reached. Without a past life the age is 0.
    数值.emplace_back("年龄", 年龄);
    return 数值;
}

void 成就面板::声明模板名称() {
    engine::declare_template_names("面板/成就",
                                   {"返回", "进度", "按时间", "按等级", "列表", "列表/成就列表", "空"});
    engine::declare_template_names("UI/成就条目", {"文字"});
}

void 成就面板::start() {
    auto 读 = 读成就(成就路径(engine::platform().data_dir()));
    if (!读.提示.empty()) engine::platform().toast(读.提示);
    簿_ = std::move(读.簿);
    成就记事::看过();
    数值_ = 资源->存档 ? 最近数值(资源->存档->往生, 资源->存档->飞升次数) : 最近数值({}, 0);
    const auto& 表 = 资源->成就;
    节点("进度").get<engine::Text>()->plain(成就进度(表, 簿_));
    节点("空").set_active(表.empty());
    列出(false);
}

void 成就面板::列出(bool 按等级) {
    // A tab strip: the open one is disabled.
    节点("按时间").get<engine::Button>()->interactable(按等级);
    节点("按等级").get<engine::Button>()->interactable(!按等级);
    auto& 列表 = 节点("成就列表");
    for (auto* 旧 : 列表.children()) 旧->set_active(false);  // gone from this frame's layout already
    列表.destroy_children();
    for (const auto* d : 成就顺序(资源->成就, 簿_, 按等级)) {
        auto 条 = engine::scene().assets().instantiate_detached("UI/成就条目");
        条->at("文字").get<engine::Text>()->plain(成就条目文字(*d, 簿_.找(d->名称), 数值_));
        条->local_scale({1, 1});
        列表.add_child(std::move(条));
    }
}

void 成就面板::点击(const std::string& 名称) {
    if (名称 == "返回")
        关闭面板();
    else if (名称 == "按时间")
        列出(false);
    else if (名称 == "按等级")
        列出(true);
}
