/*
 * Turns a pill's strength into a number of realm steps and a single roll for them.
 */
#include "panels/pill.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "model/errors.hpp"
#include "panels/texts.hpp"
#include "model/random_helpers.hpp"
#include "model/realm.hpp"

using namespace fmt::literals;

突破结果 丹药突破(int32_t 效力, const 境界& 当前) {
    if (当前.等级 < 1)
        throw 规则错误(fmt::format(面板文本::不能服丹, "realm"_a = 当前.名称, "level"_a = 当前.等级));
    const int64_t T = 2LL * 当前.等级 * 当前.等级;
    int64_t E = 效力;
    int64_t a = 0;
    // At level 3, T = 18: strength 40 gives a = 2 and E = 4, so r ≤ 4/18 wins 3 steps; strength 18
    // skips this and passes any roll.
    if (E > T) {
        a = static_cast<int64_t>(std::floor(static_cast<float>(E) / static_cast<float>(T)));
        E -= a * T;
    }
    const float r = 随机数(0.0f, 1.0f);
    const bool 成功 = r <= static_cast<float>(E) / static_cast<float>(T) && a + 1 + 当前.索引 <= 90;
    return {成功, static_cast<int32_t>(a + 1)};
}
