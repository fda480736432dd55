/*
 * Rolls a year by handing one of three rules a 年情形, which bundles the read-only tables and slot
 * with the random source and the result being filled. The rule writes effects, buttons and battles
 * through that bundle and returns the log text. The slot is left unchanged: 施加身上 later applies the
 * protagonist's own changes, and 相关文字 words the feed lines.
 */
#include "model/year_roll.hpp"

#include <algorithm>

#include <fmt/format.h>
#include "model/errors.hpp"
#include "model/player.hpp"
#include "model/random_helpers.hpp"
#include "model/tables.hpp"
#include "model/texts.hpp"
#include "model/year_parts.hpp"

using namespace fmt::literals;

float 年情形::掷() const {
    return 随机数(随机, 0.0f, 1.0f);
}

int32_t 年情形::性别() const {
    return 随机数(随机, 0, 2);
}

std::shared_ptr<道具> 年情形::挑(const std::function<bool(const 道具&)>& 条件) const {
    return 选择道具(表格.道具, 随机, 条件);
}

void 年情形::忍或战(std::string 忍, std::string 忍文字, std::string 战, std::string 战文字, bool 先说,
                    战斗请求 应战) const {
    按钮(std::move(忍), 抉择种类::忍, std::move(忍文字));
    按钮(std::move(战), 抉择种类::战, std::move(战文字));
    果.先说 = 先说;
    果.应战 = std::move(应战);
}

// A 突袭 comes without buttons, so it has to be tested apart from them.
bool 年结果::问抉择() const {
    if (突袭) return true;
    return std::any_of(抉择.begin(), 抉择.end(), [](const 年抉择& c) { return c.种类 != 抉择种类::下一年; });
}

std::shared_ptr<道具> 选择道具(const std::vector<std::shared_ptr<道具>>& 道具表, RandomSource& 随机,
                               const std::function<bool(const 道具&)>& 条件) {
    // Points at the table's own entries to avoid copying shared pointers; the table must not
    // change during the pick.
    std::vector<const std::shared_ptr<道具>*> 候选;
    for (const auto& d : 道具表)
        if (d && 条件(*d)) 候选.push_back(&d);
    // Returning here spends no draw and keeps the upper bound below from becoming -1.
    if (候选.empty()) return nullptr;
    // Both bounds are inclusive: three candidates draw 0 to 2.
    return *候选[static_cast<std::size_t>(随机数(随机, 0, static_cast<int32_t>(候选.size()) - 1))];
}

namespace {

using 规则 = std::string (*)(const 年情形&);

年结果 掷(规则 r, const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄) {
    if (!槽.角色) throw 规则错误("当前存档没有主角");
    年结果 果;
    果.年龄 = 年龄;
    // 情 holds a reference to 果, so what the rule writes through it lands in the result returned
    // below.
    const 年情形 情{表格, 槽, *槽.角色, 随机, 果};
    果.事件 = r(情);
    return 果;
}

}  // namespace

namespace 年规则 {

年结果 掷一年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄) {
    // Age 10 is still childhood; 11 is the first adult year.
    return 年龄 <= 10 ? 童年(表格, 槽, 随机, 年龄) : 成年(表格, 槽, 随机, 年龄);
}
年结果 童年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄) {
    return 掷(童年规则, 表格, 槽, 随机, 年龄);
}
年结果 成年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄) {
    return 掷(成年规则, 表格, 槽, 随机, 年龄);
}
年结果 奇遇(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄) {
    return 掷(奇遇规则, 表格, 槽, 随机, 年龄);
}

}  // namespace 年规则

void 施加身上(角色& 主, const 年效果& 效果) {
    if (const auto* 装 = std::get_if<装上效果>(&效果)) {
        switch (装->位置) {
            case 装上效果::武器:
                主.武器 = 装->物;
                break;
            case 装上效果::防具:
                主.防具 = 装->物;
                break;
            case 装上效果::功法:
                主.功法 = 装->物;
                break;
        }
    } else if (std::holds_alternative<苦练效果>(效果)) {
        // Only the count moves here; ending the study is left to 学成效果.
        主.学习功法倒计时 -= 1;
    } else if (const auto* 成 = std::get_if<学成效果>(&效果)) {
        // The bag already holds the copy the gain made; the studied record itself joins it too.
        主.功法背包.push_back(成->功);
        主.正在学习功法 = nullptr;
        // -1 marks idle, as distinct from 0, a count that has run out.
        主.学习功法倒计时 = -1;
    } else if (std::holds_alternative<闲下效果>(效果)) {
        主.学习功法倒计时 = -1;
    }
}

// Tries each effect type that has a feed line; the rest fall through to the empty string.
std::string 相关文字(const 年效果& 效果) {
    namespace 文 = 模型文字;
    if (const auto* e = std::get_if<结识效果>(&效果))
        return fmt::format(文::结识, "name"_a = e->人->名称, "relation"_a = e->人->关系2名称());
    if (const auto* e = std::get_if<得道具效果>(&效果)) {
        const auto& d = *e->物;
        // A technique tells its grade, never a count; other records a count from two on.
        if (d.种类索引 == 4) return fmt::format(文::获得, "item"_a = d.名称, "quality"_a = d.功法品质);
        // A quantity of 3 is written "* 3", while 1 uses the plain line.
        if (e->数量 >= 2)
            return fmt::format(文::获得多件, "item"_a = d.名称, "quality"_a = d.道具品质,
                               "count"_a = e->数量);
        return fmt::format(文::获得, "item"_a = d.名称, "quality"_a = d.道具品质);
    }
    // Reads the pet's realm name unchecked, so the pet must have its 境界 set.
    if (const auto* e = std::get_if<得宠物效果>(&效果))
        return fmt::format(文::获得宠物, "name"_a = e->宠->名称, "realm"_a = e->宠->境界->名称);
    if (const auto* e = std::get_if<得灵石效果>(&效果)) return fmt::format(文::获得灵石, "count"_a = e->数量);
    if (const auto* e = std::get_if<相关效果>(&效果)) return e->文字;
    return {};
}
