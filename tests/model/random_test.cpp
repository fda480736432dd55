/*
 * Checks the random sources themselves: the scripted one used by tests, the seeded MtRandom, and
 * the guard that swaps the current source. Integer ranges exclude their top, while unit floats may
 * reach 1.
 */
#include "model/random.hpp"

#include <gtest/gtest.h>

using R = ScriptedRandom;

TEST(ScriptedRandomTest, ReturnsValuesInOrderAndRecordsEachDraw) {
    R r{3, 0.25f, 1.0f};
    EXPECT_EQ(r.range(0, 10), 3);
    EXPECT_EQ(r.unit(), 0.25f);
    EXPECT_EQ(r.unit(), 1.0f);
    EXPECT_EQ(r.draws(), (std::vector<R::Draw>{R::int_draw(0, 10), R::float_draw(), R::float_draw()}));
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(ScriptedRandomTest, FailsLoudlyWhenTheScriptDoesNotFitTheDraw) {
    R empty;
    EXPECT_THROW(empty.range(0, 2), std::logic_error);
    // Script entries keep their type: a float is not converted for an integer draw, nor an integer
    // for a float draw.
    R 要整数{0.5f};
    EXPECT_THROW(要整数.range(0, 2), std::logic_error);
    R 要小数{1};
    EXPECT_THROW(要小数.unit(), std::logic_error);
    R 出界{2};  // the top is exclusive
    EXPECT_THROW(出界.range(0, 2), std::logic_error);
}

TEST(RandomSourceTest, ScopedSourceIsUsedAndThePreviousOneComesBack) {
    RandomSource* 原来 = &random_source();
    {
        R r{7};
        ScopedRandomSource guard(r);
        EXPECT_EQ(&random_source(), &r);
        EXPECT_EQ(random_source().range(0, 8), 7);
    }
    EXPECT_EQ(&random_source(), 原来);
}

TEST(RandomSourceTest, SeededSourcesRepeatAndStayInBounds) {
    // Both sources must make the same calls in the same order; an extra draw on one would put the
    // two sequences out of step.
    MtRandom a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        int32_t x = a.range(-3, 4);
        EXPECT_EQ(x, b.range(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        float f = a.unit();
        EXPECT_EQ(f, b.unit());
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // 5 to 6 holds only the value 5, while 5 to 5 is empty and is refused.
    EXPECT_EQ(a.range(5, 6), 5);
    EXPECT_THROW(a.range(5, 5), std::invalid_argument);
}
