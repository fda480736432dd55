/*
 * Grades a finished life, words that grade and picks its title. 称号数值 is the one source of the
 * figures: 此生称号 evaluates conditions against them and 称号条件名 takes its names from them, so both
 * know the same names.
 */
#include "model/life_grade.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "model/texts.hpp"

namespace {
constexpr std::array<const char*, 4> 结局种类{"寿终", "战死", "飞升", "删档"};
}

此生评价 评价此生(const 往生记录& r) {
    此生评价 p;
    p.境界分 = std::clamp(r.最高境界索引, 0, 90);
    p.年岁分 = std::clamp(r.年龄 / 20, 0, 40);
    // Widened before doubling so a huge count cannot overflow. Realm index 45, age 130 and 17 wins
    // give 45 + 6 + 34 = 85, grade 乙.
    p.战绩分 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.胜} * 2, 0, 40));
    p.总分 = p.境界分 + p.年岁分 + p.战绩分;
    p.等第 = p.总分 >= 100 ? "甲" : p.总分 >= 60 ? "乙" : p.总分 >= 25 ? "丙" : "丁";
    return p;
}

std::string 评价文字(const 此生评价& p) {
    using namespace fmt::literals;
    return fmt::format(模型文字::评价, "grade"_a = p.等第, "realm"_a = p.境界分, "years"_a = p.年岁分,
                       "battles"_a = p.战绩分, "total"_a = p.总分);
}

std::vector<std::pair<std::string, int64_t>> 称号数值(const 往生记录& r) {
    auto 值 = 此生自身数值(r.胜, r.负, r.最高境界索引, r.计数);
    值.emplace_back("年龄", r.年龄);
    for (const char* 种 : 结局种类) 值.emplace_back(std::string("此生结局:") + 种, r.结局 == 种 ? 1 : 0);
    return 值;
}

std::vector<std::string> 称号条件名() {
    std::vector<std::string> 名;
    // An empty record is enough, because the names do not depend on the record's contents.
    for (auto& [n, v] : 称号数值(往生记录{})) 名.push_back(std::move(n));
    return 名;
}

// The result points into 表 and lives only as long as that vector is unchanged. Row order is
// priority; a name outside 称号数值 makes 成立 throw.
const 称号行* 此生称号(const std::vector<称号行>& 表, const 往生记录& r) {
    if (表.empty()) return nullptr;
    const auto 值 = 称号数值(r);
    const 取值函数 取 = [&](std::string_view 名) -> std::optional<int64_t> {
        for (const auto& [n, v] : 值)
            if (n == 名) return v;
        return std::nullopt;
    };
    for (const auto& 行 : 表)
        if (行.条件.成立(取)) return &行;
    return nullptr;
}
