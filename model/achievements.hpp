#pragma once
// 成就: achievements. Each is a row of a table (name, description, tier, hidden or not, and a
// condition over the values a life's record gives, 人生数值 in model/life_record.hpp); the game keeps
// those reached in a file of their own beside the save (save/achievement_file.hpp), each with the
// life, the age and the date it was first reached.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct 成就定义 {
    std::string 名称;
    std::string 说明;
    int32_t 等级 = 1;   // its tier, 1 the first
    bool 隐藏 = false;  // shown as "？？？" with its hint until reached
    std::string 提示;   // for a hidden one
    std::string 条件;   // in the grammar of the yearly chain's conditions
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

// THE SEAM FOR THE GRAMMAR OF CONDITIONS: whether 条件 holds over 数值. The grammar the yearly chain's
// table reads its conditions in is to answer here; until it does, no condition holds and nothing is
// reached.
bool 成就条件成立(const std::string& 条件, const 人生数值表& 数值);

// The rows of 表 that hold over 数值 and are not in 簿 yet, in table order.
std::vector<const 成就定义*> 新达成(const std::vector<成就定义>& 表, const 成就簿& 簿,
                                    const 人生数值表& 数值);
