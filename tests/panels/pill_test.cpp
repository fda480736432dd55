// The pill's breakthrough roll: T = 2·L², whole steps for every full T, the remainder as the chance.
#include "panels/pill.hpp"

#include <gtest/gtest.h>

#include "model/errors.hpp"
#include "model/random.hpp"
#include "model/realm.hpp"

namespace {

// Runs the pill's breakthrough roll against a scripted random source, so a row fixes the draw and
// checks the outcome, the steps gained and that exactly one float was taken. The second test gives
// a realm with 等级 0, which must throw before anything is drawn.
struct 丹药例 {
    const char* 说明;
    int32_t 等级;  // L; T = 2·L²
    int32_t 索引;
    int32_t 效力;
    float 抽值;
    bool 成功;
    int32_t 提升;
};

// This is 2^-24, the spacing of floats between 0.5 and 1, so 0.5f plus it is the very next float.
constexpr float 最小正抽值 = 1.0f / 16777216.0f;

}  // namespace

// 提升 is reported on failure too: 效力 45 with T = 18 gives 3, and 88 + 3 passes 90, so even a draw
// of 0 fails.
TEST(丹药突破, 按表) {
    // L = 3: T = 18.
    const 丹药例 表[] = {
        {"效力 = T，抽到 1 也成", 3, 2, 18, 1.0f, true, 1},
        {"效力 < T，机会是 E/T", 3, 2, 9, 0.5f, true, 1},
        {"效力 < T，抽值刚过", 3, 2, 9, 0.5f + 最小正抽值, false, 1},
        {"效力 = 2T，余 0，只在 0 成", 3, 2, 36, 0.0f, true, 3},
        {"效力 = 2T，最小正抽值也不成", 3, 2, 36, 最小正抽值, false, 3},
        {"效力 = 2T + x，a = 2，机会 x/T", 3, 2, 36 + 9, 0.5f, true, 3},
        {"效力 = 2T + x，抽值刚过", 3, 2, 36 + 9, 0.5f + 最小正抽值, false, 3},
        {"升到 90 仍可", 3, 89, 18, 0.0f, true, 1},
        {"越过 90 不成", 3, 88, 45, 0.0f, false, 3},
        {"效力 0 只在 0 成", 1, 0, 0, 0.0f, true, 1},
    };
    for (const auto& 例 : 表) {
        ScriptedRandom 随机{例.抽值};
        ScopedRandomSource 替换(随机);
        境界 当前;
        当前.等级 = 例.等级;
        当前.索引 = 例.索引;
        const 突破结果 结果 = 丹药突破(例.效力, 当前);
        EXPECT_EQ(结果.成功, 例.成功) << 例.说明;
        EXPECT_EQ(结果.提升, 例.提升) << 例.说明;
        EXPECT_EQ(随机.draws(), std::vector{ScriptedRandom::float_draw()}) << 例.说明;  // always one draw
    }
}

TEST(丹药突破, 等级不足一抛错且不抽) {
    ScriptedRandom 随机;
    ScopedRandomSource 替换(随机);
    境界 当前;
    当前.名称 = "坏境界";
    当前.等级 = 0;
    EXPECT_THROW(丹药突破(10, 当前), 规则错误);
    EXPECT_TRUE(随机.draws().empty());
}
