/*
 * Ages a character by one year, settles its breakthrough and judges it against its lifespan. 看寿数
 * belongs after 长一岁, because a new realm brings its own years to the limit.
 */
#include "model/ageing.hpp"

#include <fmt/format.h>

#include "model/breakthrough.hpp"
#include "model/character.hpp"
#include "model/errors.hpp"
#include "model/random_helpers.hpp"
#include "model/realm.hpp"

namespace {

constexpr int32_t 境界上限 = 最高境界键;
constexpr int32_t 主角关系 = 7;

}  // namespace

std::string 突破文字(const 角色& j) {
    return fmt::format("{0}({1})突破到{2}", j.名称, j.关系2名称(), j.境界 ? j.境界->名称 : std::string());
}

长岁结果 长一岁(const 游戏表格& 表格, 角色& j, RandomSource& 随机) {
    j._年龄 += 1;
    if (!j.境界) throw 规则错误("角色「" + j.名称 + "」没有境界");
    const 修为突破 可能 = 天赋突破(j._天赋, *j.境界);
    const float u = 随机数(随机, 0.0f, 1.0f);
    if (u > 可能.机会) return {};
    if (j.境界->索引 > 境界上限) return {};

    // Added in 64 bits before the cap: index 5 with 跨越 2 gives 8.
    const int64_t 新索引 = int64_t{j.境界索引} + 可能.跨越 + 1;
    j.境界索引 = 新索引 >= 境界上限 ? 境界上限 : static_cast<int32_t>(新索引);
    j.境界 = 掷境界(表格, j.境界索引);
    长岁结果 果;
    果.突破 = 突破文字(j);
    j._血量 = j._血量上限 + j.境界->血量;
    j._灵力 = j._灵力上限 + j.境界->灵力;
    果.飞升 = j.关系2 == 主角关系 && j.境界->索引 == 境界上限;
    return 果;
}

寿数 看寿数(const 角色& j) {
    const int32_t 超出 = j._年龄 - j.年龄上限();
    // With a limit of 80, age 80 is 在世, 81 is 刚过 and 82 is 久过.
    return 超出 <= 0 ? 寿数::在世 : 超出 == 1 ? 寿数::刚过 : 寿数::久过;
}
