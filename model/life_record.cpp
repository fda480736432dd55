#include "model/life_record.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "model/character.hpp"

namespace {

// Length in bytes of the UTF-8 sequence that starts with c.
std::size_t 字长(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >> 5 == 0x6) return 2;
    if (c >> 4 == 0xE) return 3;
    return 4;
}

}  // namespace

std::string 大境界(const std::string& 境界名) {
    // Realm names are a major realm of two characters and a stage ("炼气一层", "筑基大圆满").
    std::size_t i = 0;
    for (int 字 = 0; 字 < 2 && i < 境界名.size(); ++字) i += 字长(static_cast<unsigned char>(境界名[i]));
    return 境界名.substr(0, std::min(i, 境界名.size()));
}

敌手 记下敌手(const 角色& 敌人, int32_t 年龄) {
    敌手 敌;
    敌.名称 = 敌人.名称;
    敌.年龄 = 年龄;
    敌.境界索引 = std::max(敌人.境界索引, 0);
    if (!敌人.境界) return 敌;  // no realm rolled: no figures to weigh
    敌.境界 = 敌人.境界->名称;
    const int64_t 和 = int64_t{敌人.血量上限()} + 敌人.灵力上限() + 敌人.攻击() + 敌人.防御();
    敌.战力 = static_cast<int32_t>(std::clamp<int64_t>(和, INT32_MIN, INT32_MAX));
    return 敌;
}

bool 强于(const 敌手& a, const 敌手& b) {
    if (!a.有()) return false;
    if (!b.有()) return true;
    if (a.境界索引 != b.境界索引) return a.境界索引 > b.境界索引;
    return a.战力 > b.战力;
}

里程碑 最强敌手里程碑(const 敌手& 敌) {
    return {敌.年龄, "平生最强一战：击败" + 敌.境界 + "的" + 敌.名称};
}

const 往生记录* 往生录::最长寿() const {
    const 往生记录* 最 = nullptr;
    for (const auto& r : 记录)
        if (!最 || r.年龄 > 最->年龄) 最 = &r;
    return 最;
}

const 往生记录* 往生录::最高境界() const {
    const 往生记录* 最 = nullptr;
    for (const auto& r : 记录)
        if (!最 || r.最高境界索引 > 最->最高境界索引) 最 = &r;
    return 最;
}

void 往生录::记下(往生记录 r) {
    auto 同一 = std::find_if(记录.begin(), 记录.end(), [&](const 往生记录& e) { return e.编号 == r.编号; });
    if (同一 != 记录.end()) {
        记录.erase(同一);
    } else {
        人生总数 += 1;
    }
    记录.insert(记录.begin(), std::move(r));
    if (记录.size() <= 上限) return;
    // Drop the oldest that is neither the longest-lived nor the highest-realm life.
    const int64_t 长 = 最长寿()->编号;
    const int64_t 高 = 最高境界()->编号;
    for (std::size_t i = 记录.size(); i-- > 0 && 记录.size() > 上限;)
        if (记录[i].编号 != 长 && 记录[i].编号 != 高)
            记录.erase(记录.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t 往生录::并同一() {
    std::set<int64_t> 见过;
    std::vector<往生记录> 留下;
    for (auto& r : 记录)
        if (见过.insert(r.编号).second) 留下.push_back(std::move(r));
    const std::size_t 去掉 = 记录.size() - 留下.size();
    记录 = std::move(留下);
    if (去掉 == 0) return 0;
    const int64_t 数 = int64_t{人生总数} - static_cast<int64_t>(去掉);
    人生总数 = static_cast<int32_t>(std::max<int64_t>(数, static_cast<int64_t>(记录.size())));
    return 去掉;
}
