/*
 * Tests achievement conditions against a life's named values and keeps the book of those reached.
 * 新达成 passes over rows already in the book and evaluates the rest, using a row's parsed condition
 * when it has one and parsing its text otherwise; names are looked up through 查值. It only reads
 * the book, and 记下 is what adds to it.
 */
#include "model/achievements.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/conditions.hpp"
#include "model/life_record.hpp"

// The pointer goes into 已达成 and holds only until the next 记下, whose push_back may move the
// records.
const 已达成就* 成就簿::找(const std::string& 名称) const {
    auto it = std::find_if(已达成.begin(), 已达成.end(), [&](const 已达成就& a) { return a.名称 == 名称; });
    return it == 已达成.end() ? nullptr : &*it;
}

bool 成就簿::记下(已达成就 a) {
    if (找(a.名称)) return false;
    已达成.push_back(std::move(a));
    return true;
}

namespace {

// Counts kept only once something was counted; their names are still good ones.
bool 有计才有(std::string_view 名) {
    return 名.starts_with("结局:") || 名.starts_with("境界:");
}

std::optional<int64_t> 查值(const 人生数值表& 数值, std::string_view 名) {
    for (const auto& [n, v] : 数值)
        if (n == 名) return v;
    if (有计才有(名)) return int64_t{0};
    return std::nullopt;
}

std::string_view 去空白(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool 成立于(const 条件式& 式, const 人生数值表& 数值) {
    try {
        return 式.成立([&](std::string_view 名) { return 查值(数值, 名); });
    } catch (const 式错误&) {
        return false;
    }
}

}  // namespace

bool 成就条件成立(const std::string& 条件, const 人生数值表& 数值) {
    try {
        return 成立于(条件式::解析(条件), 数值);
    } catch (const 式错误&) {
        return false;
    }
}

std::vector<std::string> 成就条件名(const std::vector<std::string>& 大境界们) {
    std::vector<std::string> 名;
    // The fixed names come from the values of an empty record, so they need no second list here;
    // the counted kinds are filtered out and spelled out in full below.
    for (const auto& [n, v] : 人生数值({}, {}, 0))
        if (!有计才有(n)) 名.push_back(n);
    名.emplace_back("年龄");
    for (const char* 结局 : {"寿终", "战死", "飞升", "删档"}) 名.push_back(std::string("结局:") + 结局);
    for (const auto& 境 : 大境界们) 名.push_back("境界:" + 境);
    return 名;
}

std::optional<成就进展> 成就进度值(const std::string& 条件, const 人生数值表& 数值) {
    const std::string_view s = 条件;
    const auto 处 = s.find('>');
    if (处 == std::string_view::npos) return std::nullopt;
    const bool 含等 = 处 + 1 < s.size() && s[处 + 1] == '=';
    const std::string_view 左 = 去空白(s.substr(0, 处));
    const std::string_view 右 = 去空白(s.substr(处 + (含等 ? 2 : 1)));
    if (左.empty() || 左.find(' ') != std::string_view::npos) return std::nullopt;
    int64_t 数 = 0;
    auto [尾, 错] = std::from_chars(右.data(), 右.data() + 右.size(), 数);
    // The number must fill the whole right side, so a condition that goes on after it gives no
    // progress.
    if (右.empty() || 错 != std::errc{} || 尾 != 右.data() + 右.size()) return std::nullopt;
    const auto 值 = 查值(数值, 左);
    if (!值) return std::nullopt;
    成就进展 p;
    p.名 = std::string(左);
    // Over whole numbers > 9 means >= 10, so the goal becomes 10 and a value of 12 shows as 10.
    p.目标 = 含等 ? 数 : 数 + 1;
    p.现 = std::clamp<int64_t>(*值, 0, p.目标);
    return p;
}

std::vector<const 成就定义*> 新达成(const std::vector<成就定义>& 表, const 成就簿& 簿,
                                    const 人生数值表& 数值) {
    std::vector<const 成就定义*> 新;
    for (const auto& d : 表)
        if (!簿.找(d.名称) && (d.式 ? 成立于(*d.式, 数值) : 成就条件成立(d.条件, 数值))) 新.push_back(&d);
    return 新;
}
