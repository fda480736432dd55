/*
 * Keeps the history of lives and turns it into named figures for conditions. During a life, 计入存档点
 * raises its peaks at save points, and 记下敌手 with 强于 weigh opponents. A finished life enters the
 * archive through 记下, which keeps the records newest first, limits their number and maintains
 * running totals. 此生自身数值 lists one life's figures, and 人生数值 extends that list with the archive's.
 */
#include "model/life_record.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "model/character.hpp"
#include "model/player.hpp"
#include "model/year_kind.hpp"

namespace {

// Length in bytes of the UTF-8 sequence that starts with c.
std::size_t 字长(unsigned char c) {
    if (c < 0x80) return 1;
    // The leading bits give the length: 110 means two bytes, 1110 three. 炼 starts with 0xE7, and
    // 0xE7 >> 4 is 0xE, so it takes three.
    if (c >> 5 == 0x6) return 2;
    if (c >> 4 == 0xE) return 3;
    return 4;
}

}  // namespace

std::string 大境界(const std::string& 境界名) {
    // Realm names are a major realm of two characters and a stage ("炼气一层", "筑基大圆满").
    std::size_t i = 0;
    for (int 字 = 0; 字 < 2 && i < 境界名.size(); ++字) i += 字长(static_cast<unsigned char>(境界名[i]));
    // A truncated last character can push i past the end, hence the min. "炼气一层" is cut after 6
    // bytes, leaving "炼气".
    return 境界名.substr(0, std::min(i, 境界名.size()));
}

敌手 记下敌手(const 角色& 敌人, int32_t 年龄) {
    敌手 敌;
    敌.名称 = 敌人.名称;
    敌.年龄 = 年龄;
    敌.境界索引 = std::max(敌人.境界索引, 0);
    // The property reads below throw 规则错误 without a realm, so this return must come first.
    if (!敌人.境界) return 敌;  // no realm rolled: no figures to weigh
    敌.境界 = 敌人.境界->名称;
    // The first operand is widened, which carries the whole sum in 64 bits; the clamp then brings
    // it back into int32_t range.
    const int64_t 和 = int64_t{敌人.血量上限()} + 敌人.灵力上限() + 敌人.攻击() + 敌人.防御();
    敌.战力 = static_cast<int32_t>(std::clamp<int64_t>(和, INT32_MIN, INT32_MAX));
    return 敌;
}

// Realm index decides before 战力: index 5 with 战力 10 beats index 4 with 9000. A full tie is false
// both ways, and a present opponent beats an absent one.
bool 强于(const 敌手& a, const 敌手& b) {
    if (!a.有()) return false;
    if (!b.有()) return true;
    if (a.境界索引 != b.境界索引) return a.境界索引 > b.境界索引;
    return a.战力 > b.战力;
}

里程碑 最强敌手里程碑(const 敌手& 敌) {
    return {敌.年龄, "平生最强一战：击败" + 敌.境界 + "的" + 敌.名称};
}

// The strict comparison keeps the first of equals, which is the newest since 记下 inserts at the
// front. The pointer goes stale when 记录 changes.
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

// A record whose 编号 is already held replaces the old one: its share leaves 累计 and 人生总数 stays the
// same. Returns the 编号 of the lives dropped to stay within 上限.
std::vector<int64_t> 往生录::记下(往生记录 r) {
    auto 同一 = std::find_if(记录.begin(), 记录.end(), [&](const 往生记录& e) { return e.编号 == r.编号; });
    if (同一 != 记录.end()) {
        累计.减(*同一);
        记录.erase(同一);
    } else {
        人生总数 += 1;
    }
    // Must precede the insert, which moves r's contents away.
    累计.加(r);
    记录.insert(记录.begin(), std::move(r));
    std::vector<int64_t> 去掉;
    if (记录.size() <= 上限) return 去掉;
    // Drop the oldest that is neither the longest-lived nor the highest-realm life.
    const int64_t 长 = 最长寿()->编号;
    // Kept as numbers, not pointers, because the erasing below shifts the records.
    const int64_t 高 = 最高境界()->编号;
    for (std::size_t i = 记录.size(); i-- > 0 && 记录.size() > 上限;)
        if (记录[i].编号 != 长 && 记录[i].编号 != 高) {
            // 累计 is not reduced here, so the totals go on counting lives whose records are gone.
            去掉.push_back(记录[i].编号);
            记录.erase(记录.begin() + static_cast<std::ptrdiff_t>(i));
        }
    return 去掉;
}

const 往生记录* 往生录::找(int64_t 编号) const {
    for (const auto& r : 记录)
        if (r.编号 == 编号) return &r;
    return nullptr;
}

// Counts only the records held now; lives dropped by 记下 fall out of 累计, while 人生总数 is untouched.
void 往生录::重算累计() {
    累计 = {};
    for (const auto& r : 记录) 累计.加(r);
}

// 向 is the sign: with 1 a life of 80 years adds 80, with -1 it takes the same 80 out. A map entry
// that returns to 0 stays in the map.
void 往生累计::计入(const 往生记录& r, int64_t 向) {
    年数 += 向 * r.年龄;
    胜 += 向 * r.胜;
    负 += 向 * r.负;
    逃 += 向 * r.计数.逃;
    结局[r.结局] += 向;
    境界[r.最高境界.empty() ? std::string("凡人") : 大境界(r.最高境界)] += 向;
    for (const auto& [种, 次] : r.计数.事件) 事件[种] += 向 * 次;
}

void 计入存档点(人生计数& 计, const 玩家& 槽) {
    if (!槽.角色) return;
    const 角色& z = *槽.角色;
    if (槽.地点 && std::find(计.到过.begin(), 计.到过.end(), 槽.地点->名称) == 计.到过.end())
        计.到过.push_back(槽.地点->名称);
    // The realm left was held until this save point (the breakthrough came within the year).
    if (计.本境界索引 >= 0) 计.一境最久 = std::max(计.一境最久, z._年龄 - 计.本境界起);
    // Follows the measurement above, since moving 本境界起 first would make the span 0. A realm held
    // from age 30 and found changed at 42 counts 12 years, and the new one starts at 42.
    if (z.境界索引 != 计.本境界索引) {
        计.本境界索引 = z.境界索引;
        计.本境界起 = z._年龄;
    }
    计.灵石最多 = std::max(计.灵石最多, 槽.灵石());
    const auto 数 = [](std::size_t n) { return static_cast<int32_t>(std::min<std::size_t>(n, INT32_MAX)); };
    // Counts bag entries, not 数量, so a stack of 20 is one.
    计.道具最多 = std::max(计.道具最多, 数(z.装备背包.size() + z.消耗背包.size()));
    计.功法最多 = std::max(计.功法最多, 数(z.功法背包.size()));
    int32_t 坐骑 = 0;
    for (const auto& [名, 状态] : 槽.坐骑列表) 坐骑 += 状态.已解锁 ? 1 : 0;
    计.坐骑最多 = std::max(计.坐骑最多, 坐骑);
    计.好友最多 = std::max(计.好友最多, 数(z.好友列表.size()));
    计.宠物最多 = std::max(计.宠物最多, 数(z.宠物列表.size()));
}

namespace {
int64_t 次数(const 计次表& 表, std::string_view 种) {
    auto it = 表.find(std::string(种));
    return it == 表.end() ? int64_t{0} : it->second;
}
}  // namespace

// These names are the vocabulary that conditions are written in, so renaming one breaks every
// condition using it.
std::vector<std::pair<std::string, int64_t>> 此生自身数值(int32_t 胜, int32_t 负, int32_t 最高境界索引,
                                                          const 人生计数& 计) {
    std::vector<std::pair<std::string, int64_t>> 值{
        {"胜", 胜},
        {"负", 负},
        {"逃", 计.逃},
        {"最高境界", 最高境界索引},
        {"绝交", 计.绝交},
        {"离婚", 计.离婚},
        {"结婚", 计.结婚},
        {"到过地点", static_cast<int64_t>(计.到过.size())},
        {"一境最久", 计.一境最久},
        {"灵石最多", 计.灵石最多},
        {"道具最多", 计.道具最多},
        {"功法最多", 计.功法最多},
        {"坐骑最多", 计.坐骑最多},
        {"好友最多", 计.好友最多},
        {"宠物最多", 计.宠物最多},
    };
    // Every kind, so a condition on one not met yet reads 0.
    for (const auto 种 : 年事种类表) 值.emplace_back("事件:" + std::string(种), 次数(计.事件, 种));
    return 值;
}

// The 结局 and 境界 names exist only for values already in the totals, unlike the event kinds, which
// are all listed. An absent strongest opponent reads -1, which keeps it apart from realm index 0.
std::vector<std::pair<std::string, int64_t>> 人生数值(const 人生经历& 经, const 往生录& 录,
                                                      int32_t 飞升次数) {
    auto 值 = 此生自身数值(经.胜, 经.负, 经.最高境界索引, 经.计数);
    值.insert(值.end(), {
                            {"最强敌手境界", 经.最强敌手.有() ? 经.最强敌手.境界索引 : -1},
                            {"人生总数", 录.人生总数},
                            {"飞升次数", 飞升次数},
                            {"累计年数", 录.累计.年数},
                            {"累计胜", 录.累计.胜},
                            {"累计负", 录.累计.负},
                            {"累计逃", 录.累计.逃},
                        });
    for (const auto 种 : 年事种类表) 值.emplace_back("累计事件:" + std::string(种), 次数(录.累计.事件, 种));
    for (const auto& [结局, 次] : 录.累计.结局) 值.emplace_back("结局:" + 结局, 次);
    for (const auto& [境, 次] : 录.累计.境界) 值.emplace_back("境界:" + 境, 次);
    return 值;
}

// Keeps the first record of each 编号 and returns how many went. 累计 is left alone here.
std::size_t 往生录::并同一() {
    std::set<int64_t> 见过;
    std::vector<往生记录> 留下;
    for (auto& r : 记录)
        if (见过.insert(r.编号).second) 留下.push_back(std::move(r));
    const std::size_t 去掉 = 记录.size() - 留下.size();
    记录 = std::move(留下);
    if (去掉 == 0) return 0;
    const int64_t 数 = int64_t{人生总数} - static_cast<int64_t>(去掉);
    // The total never falls below the records held: a total of 8 less 3 duplicates is 5, but with
    // 7 records left it becomes 7.
    人生总数 = static_cast<int32_t>(std::max<int64_t>(数, static_cast<int64_t>(记录.size())));
    return 去掉;
}
