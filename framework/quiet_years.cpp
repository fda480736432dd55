/*
 * Reads a quiet-year line back into its span of ages, writes a span as a line, and folds
 * neighbouring lines by doing both. A line that does not parse breaks a run.
 */
#include "framework/quiet_years.hpp"

#include <charconv>

namespace {
constexpr std::string_view 尾 = "岁：无事发生";
constexpr std::string_view 至 = "–";

std::optional<int32_t> 读岁数(std::string_view 文) {
    int32_t v = 0;
    auto [止, 错] = std::from_chars(文.data(), 文.data() + 文.size(), v);
    // The number must fill the whole text, so "40a" is refused; from_chars would take a minus,
    // hence the sign check.
    if (错 != std::errc{} || 止 != 文.data() + 文.size() || 文.empty() || 文[0] == '-' || 文[0] == '+')
        return {};
    return v;
}
}  // namespace

std::optional<无事年段> 读无事之年(std::string_view 行) {
    if (!行.ends_with(尾)) return {};
    const std::string_view 年 = 行.substr(0, 行.size() - 尾.size());
    const auto 分 = 年.find(至);
    if (分 == std::string_view::npos) {
        const auto 一 = 读岁数(年);
        if (!一) return {};
        return 无事年段{*一, *一};
    }
    const auto 从 = 读岁数(年.substr(0, 分)), 到 = 读岁数(年.substr(分 + 至.size()));
    // A span must rise: "45–40" and "40–40" are not read as quiet lines.
    if (!从 || !到 || *到 <= *从) return {};
    return 无事年段{*从, *到};
}

std::string 无事之年行(无事年段 段) {
    std::string 年 = std::to_string(段.从);
    if (段.到 != 段.从) 年 += std::string(至) + std::to_string(段.到);
    return 年 + std::string(尾);
}

std::optional<std::string> 接上无事之年(std::string_view 前, std::string_view 后) {
    const auto a = 读无事之年(前), b = 读无事之年(后);
    // "40–41" then "42" gives "40–42"; "42–43" after it is not joined.
    if (!a || !b || b->从 != b->到 || b->从 != a->到 + 1) return {};
    return 无事之年行({a->从, b->到});
}

std::vector<std::string> 合并无事之年(std::vector<std::string> 行, std::vector<std::string>* 留) {
    std::vector<std::string> 出;
    size_t i = 0;
    if (留) {
        留->clear();
        // The leading run: its first line may continue a run in what comes before.
        for (; i < 行.size() && 读无事之年(行[i]); ++i) {
            // A gap ends the leading run: after 40, a 42 stays for the loop below.
            if (!留->empty() && !接上无事之年(留->back(), 行[i])) break;
            留->push_back(std::move(行[i]));
        }
    }
    for (; i < 行.size(); ++i) {
        if (!出.empty())
            if (auto 并 = 接上无事之年(出.back(), 行[i])) {
                出.back() = std::move(*并);
                continue;
            }
        出.push_back(std::move(行[i]));
    }
    return 出;
}
