/*
 * Splits a talent into whole realms gained and a leftover chance, using a single-precision
 * quotient and an integer remainder.
 */
#include "model/breakthrough.hpp"

#include <cmath>
#include <string>

#include "model/errors.hpp"
#include "model/realm.hpp"

修为突破 天赋突破(int32_t 天赋, const 境界& 当前) {
    if (当前.等级 < 1)
        throw 规则错误("境界「" + 当前.名称 + "」的等级为 " + std::to_string(当前.等级) + "，无法计算突破");
    const int64_t D = 2LL * 当前.等级 * 当前.等级;
    const int64_t T = 天赋;
    int64_t B = 0;
    int64_t R = T;
    if (T > D) {
        B = static_cast<int64_t>(std::floor(static_cast<float>(T) / static_cast<float>(D)));
        R = T - B * D;
        // At level 2, D is 8: talent 20 gives 2 at chance 0.5, and talent 16 becomes 1 at chance
        // 1.
        if (R == 0) {
            B -= 1;
            R = D;
        }
    }
    return {static_cast<int32_t>(B), static_cast<float>(R) / static_cast<float>(D)};
}
