#include "model/life_record.hpp"

#include <algorithm>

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
