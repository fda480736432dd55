/*
 * Tests loaded tables against what the game's rules will look up, and gathers the findings in a
 * list instead of stopping at the first. 检查数据 builds a 检查器, whose 运行 goes through the tables one
 * after another; the chain, title and achievement tables have their own check functions, which
 * report through a callback into the same list. Many checks run the 道具筛选 predicates over the item
 * table and count the matches, so an empty pick shows up before play. 运行数据检查 wraps loading,
 * checking and printing for the command line and turns the outcome into an exit code.
 */
#include "data/validator.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "data/texts.hpp"
#include "model/character.hpp"
#include "model/item_filters.hpp"
#include "model/number_bounds.hpp"
#include "data/achievement_table.hpp"
#include "data/chain_table.hpp"
#include "data/title_table.hpp"
#include "data/table_loading.hpp"
#include "model/place_fields.hpp"
#include "model/range.hpp"
#include "model/realm.hpp"

namespace {

namespace 文 = 数据文本;
using namespace fmt::literals;

constexpr int32_t 最高境界 = 最高境界键;
// The childhood gifts are checked for parent realms up to and including this key; higher realms
// are not asked to supply them.
constexpr int32_t 父母最高境界 = 39;
// A full study bag (at most 4 records when an offer may come) holds at most two of the table's own
// technique records (each technique studied to the end puts its copy and itself in the bag), so three
// candidates keep the study offer's pick from ever being empty.
constexpr std::size_t 每地最少功法 = 3;

// Bounds that keep the rules' 32-bit arithmetic in range. Attack adds a base, the realm's bonus and the
// weapon's; health adds a base and the realm's, heals 15% of that on top, and a remedy adds its own; a
// breakthrough divides talent by 2 × 等级². With each part at most 一亿 every sum stays far below 2^31.
// Lifespans grow by the realm's 年龄 + 100 with every extension, so they get a tighter bound: thousands
// of extensions still fit.
constexpr int32_t 数值上限 = 数值界限;  // the save reader's bound too
constexpr int32_t 寿命上限 = 1'000'000;

// Folds two failures into one empty result: text that 解析范围 throws on, and a reversed range such as
// 20-10. Callers need a single test and can rely on 最小 ≤ 最大 afterwards.
std::optional<整数范围> 范围(std::string_view 文本) {
    try {
        auto r = 解析范围(文本);
        if (r.最小 > r.最大) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string 文字(const 数据行号::位置& p) {
    return fmt::format(文::文件行, "file"_a = p.文件, "line"_a = p.行);
}

// Meant for one run on tables that outlive it: it keeps a reference to the tables and a bare
// pointer to the line numbers, and 运行 moves the collected result out.
class 检查器 {
  public:
    检查器(const 游戏表格& 表, const 数据行号* 行号) : 表_(表), 行号_(行号) {}

    // The order of the calls is the order of the findings in the report. A check does not rely on
    // an earlier one having passed: 检查童年, for one, steps over realms that 检查境界 has already
    // reported missing.
    数据检查结果 运行() {
        检查境界();
        检查地点();
        检查道具();
        检查童年();
        检查战斗装备();
        检查发言();
        检查坐骑();
        // The outside check functions cannot reach the private 记, so a lambda carries their
        // findings into 结果_.
        检查年事表(表_, 行号_,
                   [this](std::string 位置, std::string 说明) { 记(std::move(位置), std::move(说明)); });
        检查称号表(表_, 行号_,
                   [this](std::string 位置, std::string 说明) { 记(std::move(位置), std::move(说明)); });
        检查成就表(表_, 行号_,
                   [this](std::string 位置, std::string 说明) { 记(std::move(位置), std::move(说明)); });
        // 结果_ is a member, so a plain return would copy it.
        return std::move(结果_);
    }

  private:
    void 记(std::string 位置, std::string 说明) { 结果_.问题.push_back({std::move(位置), std::move(说明)}); }

    // Lines are found by the record's address, so the argument must point at the table's own
    // record; a copy has another address and would fall back to 无行号时. The same fallback serves
    // when no line numbers were given at all.
    std::string 在(const void* 记录, std::string 无行号时) const {
        if (行号_)
            if (auto* p = 行号_->找(记录)) return 文字(*p);
        return 无行号时;
    }
    std::string 在(const 境界生成规则& g) const {
        return 在(&g, fmt::format(文::修炼阶段行, "key"_a = g.索引));
    }
    std::string 在(const 地点& d) const { return 在(&d, fmt::format(文::地点行, "key"_a = d.索引)); }
    std::string 在(const 道具& d) const { return 在(&d, fmt::format(文::道具行, "name"_a = d.名称)); }

    static std::string 称(const 地点& d) { return fmt::format(文::称地点, "name"_a = d.名称); }
    static std::string 称(const 道具& d) { return fmt::format(文::称道具, "name"_a = d.名称); }
    // A field of an item, as the findings name it: "道具「青锋剑」 的攻击力".
    static std::string 的(const 道具& d, std::string_view 字段) {
        return fmt::format(文::道具的字段, "item"_a = 称(d), "field"_a = 字段);
    }

    void 查范围(const std::string& 位置, const std::string& 字段, const std::string& 文本,
                int32_t 上限 = INT32_MAX) {
        // One finding at most for a field. Comparing the upper end is enough because 范围 guarantees
        // the lower one is not larger: with a cap of 1000000, 500-2000000 is reported and
        // 500-1000000 passes. The default cap INT32_MAX cannot be exceeded, which leaves just the
        // format test.
        const auto r = 范围(文本);
        if (!r)
            记(位置, fmt::format(文::不是范围, "field"_a = 字段, "text"_a = 文本));
        else if (r->最大 > 上限)
            记(位置, fmt::format(文::范围超限, "field"_a = 字段, "text"_a = 文本, "limit"_a = 上限));
    }

    // An integer field of a row that the rules add, subtract or wear down.
    void 查数值(const std::string& 位置, const std::string& 字段, int32_t 值, int32_t 上限 = INT32_MAX) {
        // Zero and the cap itself are accepted. With the default cap only negative values are
        // reported.
        if (值 < 0)
            记(位置, fmt::format(文::数值为负, "field"_a = 字段, "value"_a = 值));
        else if (值 > 上限)
            记(位置, fmt::format(文::数值超限, "field"_a = 字段, "value"_a = 值, "limit"_a = 上限));
    }

    // Scans the whole item table for each question. Callers use the result either as a count or,
    // through !数(…), as "nothing matches".
    std::size_t 数(const std::function<bool(const 道具&)>& 条件) const {
        std::size_t n = 0;
        for (const auto& d : 表_.道具) n += 条件(*d) ? 1 : 0;
        return n;
    }

    void 检查境界() {
        // Missing keys need a pass of their own, since the loop below sees only rows that exist.
        // With no record to locate, the finding names just the table.
        for (int32_t k = 0; k <= 最高境界; ++k)
            if (!表_.境界生成规则.contains(k)) 记("修炼阶段", fmt::format(文::缺少境界, "key"_a = k));
        for (const auto& [k, g] : 表_.境界生成规则) {
            const auto 位置 = 在(*g);
            if (k < 0 || k > 最高境界) 记(位置, fmt::format(文::境界索引超出, "key"_a = k));
            if (g->名称.empty()) 记(位置, std::string(文::缺少名称));
            // A level below 1 is reported once, not as a mismatch as well. The comparison is done
            // in 64 bits because k + 1 would overflow for a key of INT32_MAX.
            if (g->等级 < 1)
                记(位置, fmt::format(文::等级过小, "level"_a = g->等级));
            else if (int64_t{g->等级} != int64_t{k} + 1)
                记(位置, fmt::format(文::等级不符, "level"_a = g->等级, "expected"_a = int64_t{k} + 1));
            // Pointers to the strings keep the list from copying them. The first entry has to
            // spell out std::pair, because the element type of the whole list is deduced from it.
            for (auto [字段, 文本] : {std::pair{"天赋", &g->天赋},
                                      {"血量", &g->血量},
                                      {"灵力", &g->灵力},
                                      {"攻击力", &g->攻击力},
                                      {"防御力", &g->防御力}})
                查范围(位置, 字段, *文本, 数值上限);
            查范围(位置, "年龄", g->年龄, 寿命上限);
            // No cap is passed here, so 价值 is reported only when negative.
            查数值(位置, "价值", g->价值);
        }
    }

    void 检查地点() {
        if (!表_.地点.contains(0)) 记("地点", std::string(文::缺少起点));
        for (const auto& [k, d] : 表_.地点) {
            const auto 位置 = 在(*d);
            if (d->名称.empty()) 记(位置, std::string(文::缺少名称));
            // The columns come from 地点列表, and each one that points at a float member is taken as a
            // probability; a float column of another meaning would need an exception here. The
            // negated form of the test also reports NaN, which fails both comparisons.
            for (const auto& 列 : 地点列表)
                if (const auto* 机会 = std::get_if<float 地点::*>(&列.指针))
                    if (const float 值 = (*d).*(*机会); !(值 >= 0.0f && 值 <= 1.0f))
                        记(位置, fmt::format(文::概率越界, "field"_a = 列.名));
            // Widened before subtracting, since INT32_MIN - 1 does not fit in 32 bits. The bound
            // test below has to come before the cast, or the key could wrap to an unrelated realm.
            const int64_t 所需境界 = int64_t{d->解锁等级} - 1;
            if (所需境界 < INT32_MIN || !表_.境界生成规则.contains(static_cast<int32_t>(所需境界)))
                记(位置, fmt::format(文::无所需境界, "place"_a = 称(*d), "level"_a = d->解锁等级,
                                     "key"_a = 所需境界));
            const auto r = 范围(d->价值范围);
            // 查范围 parses the text again just to record why it is unusable. Without bounds the
            // encounters cannot be tested, so the place's remaining checks are skipped.
            if (!r) {
                查范围(位置, "价值范围", d->价值范围);
                continue;
            }
            检查地点遭遇(*d, 位置, r->最小, r->最大);
        }
    }

    void 检查地点遭遇(const 地点& d, const std::string& 位置, int32_t a, int32_t b) {
        bool 有境界 = false;
        // Both ends count: for a place with 10-20, a realm worth 10 or 20 can supply a friend.
        for (const auto& [k, g] : 表_.境界生成规则) 有境界 = 有境界 || (a <= g->价值 && g->价值 <= b);
        if (!有境界) 记(位置, fmt::format(文::无境界可遇, "place"_a = 称(d), "low"_a = a, "high"_a = b));

        using namespace 道具筛选;
        // The conditions capture a and b by reference, so the list of picks must not outlive this
        // call.
        struct 挑选 {
            std::string_view 名;
            std::function<bool(const 道具&)> 条件;
            std::size_t 至少;
        };
        const std::array<挑选, 8> 挑选表{{
            {文::挑选偶得, [&](const 道具& x) { return 偶得道具(x, a, b); }, 1},
            {文::挑选灵兽, [&](const 道具& x) { return 灵兽(x, a, b); }, 1},
            {文::挑选功法, [&](const 道具& x) { return 可学功法(x, a, b); }, 每地最少功法},
            {文::挑选商人装备, [&](const 道具& x) { return 商人货物(x, a, b, "装备"); }, 1},
            {文::挑选商人消耗, [&](const 道具& x) { return 商人货物(x, a, b, "消耗"); }, 1},
            {文::挑选稀有灵兽, [&](const 道具& x) { return 稀有灵兽(x, a, b); }, 1},
            {文::挑选宝物, [&](const 道具& x) { return 宝物(x, a, b); }, 1},
            {文::挑选禁忌功法, [&](const 道具& x) { return 禁忌功法(x, a, b); }, 1},
        }};
        for (const auto& p : 挑选表) {
            // Each pick is counted over all items: two learnable techniques in a place's range
            // give n = 2, below 每地最少功法, and are reported as 2 of 3.
            const auto n = 数(p.条件);
            if (n < p.至少)
                记(位置, fmt::format(文::挑选太少, "place"_a = 称(d), "pick"_a = p.名, "low"_a = a,
                                     "high"_a = b, "count"_a = n, "least"_a = p.至少));
        }
    }

    void 检查道具() {
        // Both sets remember what earlier rows used. A failed insert marks the repeat, so the
        // finding falls on the later row and the first one stays unreported.
        std::set<int32_t> 索引;
        std::set<std::pair<std::string, std::string>> 消耗品;
        for (const auto& 指针 : 表_.道具) {
            const 道具& d = *指针;
            const auto 位置 = 在(d);
            if (d.名称.empty()) 记(位置, std::string(文::缺少名称));
            if (!索引.insert(d.索引).second)
                记(位置, fmt::format(文::道具索引重复, "item"_a = 称(d), "key"_a = d.索引));
            // The bag stacks consumables by name and quality, so two such rows would merge into one stack.
            if (d.种类索引 == 2 && !消耗品.insert({d.名称, d.道具品质}).second)
                记(位置, fmt::format(文::消耗品重叠, "item"_a = 称(d), "quality"_a = d.道具品质));
            检查种类(d, 位置);
            // Category 6 keeps its base values as range texts, so they go through 查范围 instead of
            // 查数值.
            if (d.分类索引 == 6) {
                for (auto [字段, 文本] : {std::pair{"基础血量", &d.基础血量},
                                          {"基础灵力", &d.基础灵力},
                                          {"基础攻击力", &d.基础攻击力},
                                          {"基础防御力", &d.基础防御力}})
                    查范围(位置, 的(d, 字段), *文本, 数值上限);
                查范围(位置, 的(d, "基础年龄"), d.基础年龄, 寿命上限);
                查范围(位置, 的(d, "等级"), d.等级);
                // The line above covers only the format. Here 85-95 is reported because 95 exceeds
                // the highest realm key, while an unreadable text gives an empty range and is not
                // reported twice.
                if (auto r = 范围(d.等级); r && r->最大 > 最高境界)
                    记(位置, fmt::format(文::灵兽等级超出, "item"_a = 称(d), "level"_a = d.等级));
            }
            if (d.分类索引 == 7 && d.学习时间 < 0) 记(位置, fmt::format(文::学习时间为负, "item"_a = 称(d)));
            // These values enter the rules' sums and so get the 数值上限 cap. The three in the loop
            // after it are only kept from being negative.
            for (auto [字段, 值] : {std::pair{"攻击力", d.攻击力},
                                    {"防御力", d.防御力},
                                    {"效力", d.效力},
                                    {"回血", d.回血},
                                    {"回灵", d.回灵},
                                    {"伤害", d.伤害},
                                    {"消耗", d.消耗}})
                查数值(位置, 的(d, 字段), 值, 数值上限);
            for (auto [字段, 值] : {std::pair{"价值", d.价值}, {"耐久度", d.耐久度}, {"数量", d.数量}})
                查数值(位置, 的(d, 字段), 值);
        }
    }

    // The bags go by 种类索引, the merchant and the treasure picks by 种类名称, the found-item pick by
    // 种类索引 < 3: each category needs the kind its rules expect.
    void 检查种类(const 道具& d, const std::string& 位置) {
        struct 期望 {
            int32_t 种类索引;
            const char* 种类名称;
        };
        // Stays empty for category 6 and for unknown categories, but both of those return inside
        // the switch, so the dereference after it always finds a value.
        std::optional<期望> e;
        switch (d.分类索引) {
            case 0:
            case 1:
                e = 期望{1, "装备"};
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                e = 期望{2, "消耗"};
                break;
            case 7:
                e = 期望{4, "功法"};
                break;
            case 6:
                // Category 6 has no single expected kind, only forbidden ones: index 3, or 5 and
                // above, passes as long as the name is not one of the three. Index and name are
                // tested separately because the picks read one or the other.
                if (d.种类索引 < 3 || d.种类索引 == 4 || d.种类名称 == "装备" || d.种类名称 == "消耗" ||
                    d.种类名称 == "功法")
                    记(位置, fmt::format(文::灵兽种类不对, "item"_a = 称(d)));
                return;
            default:
                记(位置, fmt::format(文::分类越界, "item"_a = 称(d), "category"_a = d.分类索引));
                return;
        }
        // Both halves must match: an item of category 3 with index 2 but the name 装备 is reported.
        if (d.种类索引 != e->种类索引 || d.种类名称 != e->种类名称)
            记(位置,
               fmt::format(文::种类不对, "item"_a = 称(d), "category"_a = d.分类索引, "kind"_a = e->种类索引,
                           "kind_name"_a = e->种类名称, "given"_a = d.种类索引, "given_name"_a = d.种类名称));
    }

    void 检查童年() {
        using namespace 道具筛选;
        // The origins 0, 1 and 2 each ask for their own quality of remedy and technique, so one
        // suitable item does not cover the others.
        for (int32_t 出身 = 0; 出身 <= 2; ++出身) {
            if (!数([&](const 道具& x) { return 母亲赠送丹药(x, 出身); }))
                记("道具", fmt::format(文::缺少补药, "quality"_a = 补药品质(出身)));
            if (!数([&](const 道具& x) { return 父亲传授功法(x, 出身); }))
                记("道具", fmt::format(文::缺少传授功法, "quality"_a = 传授功法品质(出身)));
        }
        for (int32_t k = 0; k <= 父母最高境界; ++k) {
            auto it = 表_.境界生成规则.find(k);
            if (it == 表_.境界生成规则.end()) continue;  // already reported
            const auto& g = *it->second;
            const int32_t v = g.价值;
            // Reads g and v of the current round by reference, so it has to be called within that
            // round.
            const auto 送不出 = [&](std::string_view 礼) {
                记(在(g), fmt::format(文::父母送不出, "key"_a = k, "realm"_a = g.名称, "worth"_a = v,
                                      "gift"_a = 礼));
            };
            if (!数([&](const 道具& x) { return 父亲赠送武器(x, v); })) 送不出(文::送不出武器);
            if (!数([&](const 道具& x) { return 母亲赠送防具(x, v); })) 送不出(文::送不出防具);
            if (!数([&](const 道具& x) { return 母亲赠送宠物(x, v); })) 送不出(文::送不出宠物);
        }
    }

    void 检查战斗装备() {
        for (const auto& [k, g] : 表_.境界生成规则) {
            // Asked for each realm in the table, not just the parents' range, so up to three
            // findings can arise for one realm. The predicate below copies 分类 and g by
            // init-capture, because C++17 does not let a lambda capture structured bindings
            // directly.
            for (auto [分类, 名] :
                 {std::pair{0, 文::战斗装备名[0]}, {1, 文::战斗装备名[1]}, {7, 文::战斗装备名[2]}})
                if (!数([&, 分类 = 分类, g = g](const 道具& x) {
                        return 道具筛选::战斗装备(x, 分类, g->价值);
                    }))
                    记(在(*g),
                       fmt::format(文::配不到装备, "realm"_a = g->名称, "worth"_a = g->价值, "gear"_a = 名));
        }
    }

    void 检查发言() {
        for (const auto& [关系, 台词] : 表_.发言) {
            // Speech rows are looked up by relation name, not by address, so 在 does not apply. The
            // line found is the first one of that relation, even when a later sentence is the
            // empty one.
            std::string 位置 = fmt::format(文::发言行, "relation"_a = 关系);
            if (行号_)
                if (auto it = 行号_->发言.find(关系); it != 行号_->发言.end()) 位置 = 文字(it->second);
            bool 已知 = false;
            for (auto n : 关系键) 已知 = 已知 || n == 关系;
            if (!已知) 记(位置, fmt::format(文::关系未知, "relation"_a = 关系));
            for (const auto& 句 : 台词)
                if (句.empty()) 记(位置, fmt::format(文::空台词, "relation"_a = 关系));
        }
    }

    void 检查坐骑() {
        bool 有马匹 = false;
        std::set<std::string> 名称;
        for (std::size_t i = 0; i < 表_.坐骑列表.size(); ++i) {
            const auto& m = 表_.坐骑列表[i];
            std::string 位置 = fmt::format(文::坐骑行, "row"_a = i + 1);
            // 坐骑 in the line numbers runs parallel to 坐骑列表. The size test keeps the index valid if
            // fewer lines were recorded than there are mounts.
            if (行号_ && i < 行号_->坐骑.size()) 位置 = 文字(行号_->坐骑[i]);
            有马匹 = 有马匹 || m.名称 == "马匹";
            if (m.名称.empty()) 记(位置, std::string(文::坐骑缺名称));
            // Empty names take part too: a second unnamed mount is reported both as unnamed and as
            // a repeat.
            if (!名称.insert(m.名称).second) 记(位置, fmt::format(文::坐骑名称重复, "name"_a = m.名称));
            if (m.价格 < -1) 记(位置, fmt::format(文::坐骑价格无效, "name"_a = m.名称, "price"_a = m.价格));
            // Written as a negation so that NaN is reported as well.
            if (!(m.逃跑概率 >= 0.0f && m.逃跑概率 <= 1.0f))
                记(位置, fmt::format(文::坐骑逃跑概率, "name"_a = m.名称));
        }
        if (!有马匹) 记("坐骑", std::string(文::缺少马匹));
    }

    const 游戏表格& 表_;
    const 数据行号* 行号_;
    数据检查结果 结果_;
};

}  // namespace

std::string 数据检查结果::报告() const {
    std::string s;
    for (const auto& p : 问题) s += fmt::format(文::问题行, "where"_a = p.位置, "what"_a = p.说明);
    return s;
}

// The base class is built first, so the message is formatted from the parameter r and not from the
// member 结果, which does not exist yet at that point.
数据检查错误::数据检查错误(const 数据检查结果& r)
    : std::runtime_error(fmt::format(文::有问题, "count"_a = r.问题.size(), "report"_a = r.报告())),
      结果(r) {}

数据检查结果 检查数据(const 游戏表格& 表, const 数据行号* 行号) {
    return 检查器(表, 行号).运行();
}

int 运行数据检查(const std::string& 资源目录, std::ostream& 输出, std::vector<std::string>* 读过) {
    游戏表格 表;
    数据行号 行号;
    // Only 数据表错误 becomes a printed verdict and exit code 1; an exception of another type passes on
    // to the caller.
    try {
        const 文本资源读取 读取 = 目录资源(资源目录);
        加载数据表(
            表,
            [&](const std::string& 路径) {
                // The name is noted after the read, so a file whose reading throws is not listed.
                // Paths arrive without their extension: xml/道具 is recorded as xml/道具.xml.
                std::string 文本 = 读取(路径);
                if (读过) 读过->push_back(路径 + ".xml");
                return 文本;
            },
            &行号);
    } catch (const 数据表错误& e) {
        输出 << fmt::format(文::无法加载, "dir"_a = 资源目录, "why"_a = e.what());
        return 1;
    }
    // 表 must be the very object that was loaded, because 行号 refers to its records by address.
    const auto 结果 = 检查数据(表, &行号);
    if (!结果.完好()) {
        输出 << fmt::format(文::有问题于, "count"_a = 结果.问题.size(), "dir"_a = 资源目录,
                            "report"_a = 结果.报告());
        return 1;
    }
    std::size_t 台词 = 0;
    // Adds up the sentences of all relations, since the map's own size gives only the number of
    // relations.
    for (const auto& [k, v] : 表.发言) 台词 += v.size();
    输出 << fmt::format(文::完好, "dir"_a = 资源目录, "realms"_a = 表.境界生成规则.size(),
                        "places"_a = 表.地点.size(), "items"_a = 表.道具.size(),
                        "relations"_a = 表.发言.size(), "lines"_a = 台词, "mounts"_a = 表.坐骑列表.size(),
                        "chain"_a = 表.年事表.size(), "titles"_a = 表.称号表.size());
    return 0;
}
