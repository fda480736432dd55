#pragma once
// How large the stored numbers of the records may be for the rules to compute with them in 32 bits.
// The tables' largest values are a few tens of thousands; a life adds a little each year.
#include <cstdint>

// Any 32-bit field. The rules add at most three stored values (a base, its realm bonus and an
// equipped item: 攻击, 防御, 血量上限, 年龄上限), subtract one such sum from another (a hit against a
// defence), take a hit off a durability or a health, and add a realm's lifespan plus 100 for an
// extended life: with every stored value within ±数值界限 each of these stays far inside int32.
inline constexpr int32_t 数值界限 = 100'000'000;

// A realm's 等级 is squared: the breakthrough divisor 2 × 等级² is formed in 32 bits.
inline constexpr int32_t 境界等级界限 = 32'767;
static_assert(2LL * 境界等级界限 * 境界等级界限 <= INT32_MAX);
