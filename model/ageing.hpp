#pragma once
// A year of age for one character: one year older, and perhaps a breakthrough.
#include <optional>
#include <string>

struct 角色;
class RandomSource;
struct 游戏表格;

// The feed line of a breakthrough, "名(关系)突破到境界名": a year's and a pill's alike.
std::string 突破文字(const 角色& j);

struct 长岁结果 {
    std::optional<std::string> 突破;  // 突破文字 of the new realm
    bool 飞升 = false;                // the protagonist reached the top realm: the ascension is offered
};

// One float for the breakthrough chance, then (on a success below the top) the new realm's roll,
// with health and spirit refilled. Throws 规则错误 for a character without a realm.
长岁结果 长一岁(const 游戏表格& 表格, 角色& j, RandomSource& 随机);

// Where a character stands against its lifespan: within it, past it this very year (a farewell
// notice), or past it since an earlier year (gone without one).
enum class 寿数 { 在世, 刚过, 久过 };
寿数 看寿数(const 角色& j);
