/*
 * Sorts a rolled year into one kind by testing its result in a fixed order, where the first match
 * decides. A result may carry several marks, so moving a test can change the counts.
 */
#include "model/year_kind.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "model/year_roll.hpp"

namespace {

template <class E>
bool 有效果(const 年结果& 果) {
    return std::any_of(果.效果.begin(), 果.效果.end(),
                       [](const 年效果& e) { return std::holds_alternative<E>(e); });
}

bool 有抉择(const 年结果& 果, 抉择种类 种) {
    return std::any_of(果.抉择.begin(), 果.抉择.end(), [种](const 年抉择& c) { return c.种类 == 种; });
}

// A creature made from an item row (a beast) rather than a person.
bool 是兽(const 战斗请求& 战) {
    return 战.敌人 && 战.敌人->关系1 == 4;
}

}  // namespace

std::string_view 年事种类(const 年结果& 果) {
    // Age goes first, so gains and fights of childhood are not counted as adult events.
    if (果.年龄 <= 10) return "童年";
    if (有抉择(果, 抉择种类::结束)) return "寿命已不足";
    if (有效果<苦练效果>(果)) return "勤学苦练";
    if (有效果<学成效果>(果)) return "学成功法";
    if (有效果<结识效果>(果)) return "结交朋友";
    if (果.求婚者) return "求婚";
    if (有效果<得宠物效果>(果)) return "驯服宠物";
    if (有效果<得道具效果>(果)) return "偶得宝物";
    if (有抉择(果, 抉择种类::学习)) return "学功法机会";
    if (有抉择(果, 抉择种类::看货)) return "商人路过";
    if (果.突袭) return 是兽(*果.突袭) ? "野兽袭击" : "遇刺";
    if (果.应战) {
        // 种类 1 is a fight for a prize: against a beast it is 稀有灵兽护宝, against a person 修士走火入魔.
        if (果.应战->种类 == 1) return 是兽(*果.应战) ? "稀有灵兽护宝" : "修士走火入魔";
        return 是兽(*果.应战) ? "发现野兽" : "遭人挑衅";
    }
    return "无事发生";
}
