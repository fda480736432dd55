#pragma once
// 成就: achievements. Each is a row of a table (name, description, tier, hidden or not, and a
// condition over the values a life's record gives, 人生数值 in model/life_record.hpp); the game keeps
// those reached in a file of their own beside the save (save/achievement_file.hpp), each with the
// life, the age and the date it was first reached.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/conditions.hpp"

struct 成就定义 {
    std::string 名称;
    std::string 说明;
    int32_t 等级 = 1;   // its tier, 1 the first
    bool 隐藏 = false;  // shown as "？？？" with its hint until reached
    std::string 提示;   // for a hidden one
    std::string 条件;   // in the grammar of the yearly chain's conditions
    // 条件 as the table's reader parsed it, so the save points do not parse it again each year;
    // unset for a row built in code, which is parsed when it is looked at.
    std::optional<条件式> 式;
};

struct 已达成就 {
    std::string 名称;
    int64_t 编号 = 0;  // the life that reached it
    std::string 人名;  // its protagonist
    int32_t 年龄 = 0;
    std::string 日期;  // "2027-01-04"
};

struct 成就簿 {
    std::vector<已达成就> 已达成;  // in the order reached

    const 已达成就* 找(const std::string& 名称) const;
    // false (and no change) when 名称 was reached before: each is kept with its first life.
    bool 记下(已达成就 a);
};

using 人生数值表 = std::vector<std::pair<std::string, int64_t>>;

// Whether 条件 (model/conditions.hpp) holds over 数值. A count by name not kept yet ("结局:飞升"
// before any life ascended) reads 0; a condition that cannot be read, or reads a name of no kind the
// table may use, never holds (the validator refuses both).
bool 成就条件成立(const std::string& 条件, const 人生数值表& 数值);

// The names a condition may read: those of 人生数值 and 年龄, every 结局, and 境界:<大境界> for each
// major realm of 大境界们 ("凡人" among them).
std::vector<std::string> 成就条件名(const std::vector<std::string>& 大境界们);

// Progress toward a condition that is one comparison "名 >= N" (or ">"): the name, the value now
// (capped at the goal) and the goal. None for any other shape.
struct 成就进展 {
    std::string 名;
    int64_t 现 = 0;
    int64_t 目标 = 0;
};
std::optional<成就进展> 成就进度值(const std::string& 条件, const 人生数值表& 数值);

// The rows of 表 that hold over 数值 and are not in 簿 yet, in table order.
std::vector<const 成就定义*> 新达成(const std::vector<成就定义>& 表, const 成就簿& 簿,
                                    const 人生数值表& 数值);
