/*
 * Turns the achievement rows of the XML into records, and separately checks the records once they
 * are loaded. Loading stops at the first thing it cannot read, because 报错 throws, while checking
 * hands each problem to a callback and carries on, so one run can list several. The check builds
 * its list of condition names from the realm rules, which therefore have to be in the table first.
 * The two passes share the line index, keyed by the address of each stored record.
 */
#include "data/achievement_table.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "data/texts.hpp"

#include "model/conditions.hpp"
#include "model/life_record.hpp"

namespace {

namespace 文 = 数据文本;
using namespace fmt::literals;

成就定义 读行(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element)
        节点.报错("", fmt::format(文::只能放元素, "holder"_a = 文::根下));
    if (std::string_view(节点.节点.name()) != "成就") 节点.报错("", std::string(文::成就行元素));
    成就定义 d;
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        const std::string_view v = a.value();
        if (n == "名称") {
            d.名称 = v;
        } else if (n == "说明") {
            d.说明 = v;
        } else if (n == "提示") {
            d.提示 = v;
        } else if (n == "等级") {
            // from_chars stops at the first character it cannot use: "3x" gives 3 with the tail on
            // x, and comparing the tail with the end is what rejects it.
            auto [尾, 错] = std::from_chars(v.data(), v.data() + v.size(), d.等级);
            if (v.empty() || 错 != std::errc{} || 尾 != v.data() + v.size())
                节点.报错(n, fmt::format(文::成就等级非整数, "value"_a = v));
        } else if (n == "隐藏") {
            if (v != "是" && v != "否") 节点.报错(n, std::string(文::是或否));
            d.隐藏 = v == "是";
        } else if (n == "条件") {
            try {
                // Parsed while the node is at hand, so a syntax error carries the file and line.
                d.式 = 条件式::解析(v);
            } catch (const 式错误& e) {
                节点.报错(n, e.what());
            }
            d.条件 = v;
        } else {
            节点.报错(n, std::string(文::非成就列));
        }
    }
    if (d.名称.empty()) 节点.报错("名称", std::string(文::缺少));
    // Only presence is tested here; an empty 条件 has already been through the parser above.
    if (!节点.节点.attribute("条件")) 节点.报错("条件", std::string(文::缺少));
    return d;
}

}  // namespace

void 加载成就表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    std::vector<std::pair<成就定义, 数据行号::位置>> 读到;
    读取xml(读取, "成就", [&](const xml节点& 节点) {
        auto d = 读行(节点);
        for (const auto& [前, 处] : 读到)
            if (前.名称 == d.名称) 节点.报错("名称", fmt::format(文::名重复, "name"_a = d.名称));
        读到.push_back({std::move(d), {节点.文件(), 节点.行()}});
    });
    // The old rows go only after the whole file has been read, so a throw above leaves them as
    // they were.
    表.成就.clear();
    表.成就.reserve(读到.size());
    for (auto& [d, 处] : 读到) 表.成就.push_back(std::move(d));
    // Addresses are taken once the vector is full, since growth would move the records. Anything
    // that later moves the elements of 表.成就 makes these keys stale.
    if (行号)
        for (std::size_t i = 0; i < 读到.size(); ++i) 行号->记录[&表.成就[i]] = 读到[i].second;
}

void 检查成就表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记) {
    std::vector<std::string> 大境界们;
    for (const auto& [k, g] : 表.境界生成规则) {
        // Several stages of one major realm collapse to a single name; the rule with index 0
        // counts as 凡人 whatever its own name is.
        const std::string 大 = g->索引 == 0 ? std::string("凡人") : 大境界(g->名称);
        if (std::find(大境界们.begin(), 大境界们.end(), 大) == 大境界们.end()) 大境界们.push_back(大);
    }
    const auto 可用 = 成就条件名(大境界们);
    for (const auto& d : 表.成就) {
        std::string 位置 = fmt::format(文::成就位置, "name"_a = d.名称);
        if (行号)
            if (const auto* p = 行号->找(&d))
                位置 = fmt::format(文::文件行, "file"_a = p->文件, "line"_a = p->行);
        const auto 说 = [&](std::string_view 说明) {
            记(位置, fmt::format(文::某行的, "name"_a = d.名称, "what"_a = 说明));
        };
        if (d.说明.empty()) 说(文::成就缺说明);
        if (d.等级 < 1 || d.等级 > 成就最高等级) 说(fmt::format(文::成就等级越界, "max"_a = 成就最高等级));
        if (d.隐藏 && d.提示.empty()) 说(文::隐藏缺提示);
        try {
            // A record that has no parsed 式 gets its text parsed now, and a syntax error becomes
            // one more report instead of an exception.
            for (const auto& n : (d.式 ? *d.式 : 条件式::解析(d.条件)).用到的名())
                if (std::find(可用.begin(), 可用.end(), n) == 可用.end())
                    说(fmt::format(文::成就条件名未知, "name"_a = n));
        } catch (const 式错误& e) {
            说(fmt::format(文::成就条件有误, "why"_a = e.what()));
        }
    }
}
