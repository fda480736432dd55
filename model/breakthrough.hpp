#pragma once
// The yearly breakthrough rule: how far a character's talent carries it at its realm level, and
// with what chance.
#include <cstdint>

struct 境界;

struct 修为突破 {
    int32_t 跨越 = 0;  // realms beyond the next one: a success rises 跨越 + 1
    float 机会 = 0;    // a success needs a draw u in [0, 1] of at most this
};

// With D = 2·L² (L = the realm's 等级) and T the talent: T ≤ D gives the chance T / D and a rise of
// one; T > D gives ⌊T / D⌋ (single precision) more realms at the remainder's chance. A talent that is
// an exact multiple k·D takes the value just below it, k − 1 more realms at chance 1: a remainder of
// zero would never break through at all. No draw here. Throws 规则错误 for a level below 1.
修为突破 天赋突破(int32_t 天赋, const 境界& 当前);
