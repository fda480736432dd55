#pragma once
// What an origin (出身) gives a new life, in one place: the rules draw from these ranges, and
// creation tells the player the same numbers before the choice.
#include <cstdint>
#include <string>

struct 游戏表格;

struct 范围 {
    int32_t 低 = 0, 高 = 0;  // both ends included
};

// The protagonist's 天赋: 0 修仙世家 50–200, 1 豪门 40–60, any other 20–40.
范围 出身天赋范围(int32_t 出身);
// The parents' realm index: 0 → 20–39, 1 → 10–19, any other → 0–9.
范围 出身父母境界范围(int32_t 出身);

// What creation says of an origin, from the realm table: its 天赋, its parents' realms and the
// childhood gifts that follow from it, e.g.
// "修仙世家　天赋50–200　父母筑基大圆满–元婴九重　8岁极品补药　10岁次品功法".
std::string 出身说明(const 游戏表格& 表, int32_t 出身, const std::string& 出身名称);
// The line under the three: what the parents' realms decide.
inline constexpr const char* 父母境界说明 = "父母的境界越高，儿时得到的武器、防具、灵石与宠物越好。";
// Aptitude as the rules have it.
inline constexpr const char* 资质说明 = "资质只是一个称号，记在此生里，不改变天赋与任何属性。";
