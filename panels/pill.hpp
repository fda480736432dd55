#pragma once
// The breakthrough roll of a cultivation pill (consumables of 分类索引 2) used from the wealth panel.
#include <cstdint>

struct 境界;

struct 突破结果 {
    bool 成功 = false;
    int32_t 提升 = 0;  // realm steps gained on success: a + 1
};

// With T = 2·L² (L = the realm's 等级): a pill stronger than T gives a = ⌊效力 / T⌋ whole steps and keeps
// the remainder; one float draw r in [0, 1] succeeds when r ≤ remainder / T and the realm index after
// a + 1 steps is at most 90. Single-precision division. Throws 规则错误 for a realm level below 1.
突破结果 丹药突破(int32_t 效力, const 境界& 当前);
