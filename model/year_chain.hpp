#pragma once
// The adult year as a table (xml/年事.xml): rows tried in order, the first that happens decides the
// year. A row may be skipped by its condition (no draw), drawn against its chance, then held back
// by a second condition; its effect, when it has one, is code named by the table (a battle, a gain,
// a pick that may find nothing). docs/data.md tells the columns and the grammar.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/conditions.hpp"
#include "model/year_roll.hpp"

// A chance: a fixed number, or a column of the slot's place.
struct 机会项 {
    float 数 = 0;
    std::string 列;  // non-empty: the place's column of this name
};

// "0.05", "获得物品", or "年龄 <= 30 ? 0.2 : 0.05".
struct 年事机会 {
    std::optional<条件式> 若;
    机会项 是;
    机会项 否;  // when 若 does not hold
};

// 答 and 动态 are templates filled when the year is rolled, with the row's placeholders.
struct 年事按钮 {
    std::string 标签;
    抉择种类 种类 = 抉择种类::下一年;
    std::string 答;  // 忍, 战, 拒绝: added to the log line; 学习, 放弃学习: the log text it becomes
    std::string 动态;  // 拒绝: the feed line (忍, 战 write 答 there too)
};

struct 年事行 {
    int32_t 序 = 0;
    std::string 名;
    std::string 段;                // "奇遇": the encounters, the part 年规则::奇遇 runs alone
    std::optional<条件式> 条件;    // false: the row is skipped, no draw
    std::optional<年事机会> 机会;  // one float draw; above the chance the row does not happen
    std::optional<条件式> 另需;    // tested after a passing draw
    std::string 效果;              // a code effect of 年事效果表(), or empty
    std::string 文字;              // the log text's template
    std::map<std::string, std::string, std::less<>> 变体;  // "文字.家人": the text when the effect says 家人
    std::string 问;  // a feed line before the buttons ({事} is the log text)
    std::vector<年事按钮> 按钮;
    bool 接着 = false;  // the effect is applied and the chain goes on (a row without text)
};

// What a code effect gives its row: the placeholders' values, the variant of the text, the battle.
struct 年事效果说明 {
    std::string_view 名;
    std::vector<std::string_view> 占位;  // the names its templates may use ({事} in 问 besides)
    std::vector<std::string_view> 变体;  // the 文字.X it may choose
    bool 战斗 = false;                   // brings a battle: 应战 with a 战 button, else 突袭
    bool 必成 = false;                   // never fails (no pick that may find nothing)
};
const std::vector<年事效果说明>& 年事效果表();
const 年事效果说明* 找年事效果(std::string_view 名);

// The names a row's conditions may read, and their values for a slot (none for another name).
const std::vector<std::string_view>& 年事条件名();
std::optional<int64_t> 年事值(const 玩家& 槽, std::string_view 名);

// The button kinds by their names in the table ("下一年", "忍", "战", "学习" …).
std::optional<抉择种类> 抉择种类名(std::string_view 名);
