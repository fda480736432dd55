/*
 * Checks the helpers that turn a range, given as two numbers or as a "min-max" text, into a drawn
 * value, and the picker of random names. A ScriptedRandom holds the values to hand out, and a
 * ScopedRandomSource makes it the current source, because the helpers take no source argument.
 * Most tests then compare the result and also the recorded draws, so a script must list its values
 * in the exact order the helpers ask for them. Recorded upper bounds are exclusive, while the
 * helpers include both ends: 随机数(0, 1) draws over 0 to 2.
 */
#include "model/random_helpers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "model/errors.hpp"
#include "model/random.hpp"

using R = ScriptedRandom;

TEST(随机数Test, IntegerFormIncludesBothEnds) {
    R r{3, 0, 1};
    ScopedRandomSource g(r);
    EXPECT_EQ(随机数(3, 3), 3);
    EXPECT_EQ(随机数(0, 1), 0);
    EXPECT_EQ(随机数(0, 1), 1);
    EXPECT_EQ(r.draws(), (std::vector<R::Draw>{R::int_draw(3, 4), R::int_draw(0, 2), R::int_draw(0, 2)}));
    EXPECT_THROW(随机数(2, 1), 规则错误);
}

TEST(随机数Test, TopOfTheIntRangeIsDrawnWithoutOverflow) {
    constexpr int32_t 大 = INT32_MAX, 小 = INT32_MIN;
    // A maximum of INT32_MAX has no exclusive bound above it, so the helper draws one lower and
    // adds 1: -1 gives 0, and 大 - 1 gives 大. With INT32_MIN as the minimum that shift would
    // overflow too, so a draw of 0 or 1 first picks the half: 0 draws the negatives directly, 1
    // draws from -1 and adds 1.
    R r{大 - 1, -1, 0, 小, 1, 大 - 1, 大 - 1};
    ScopedRandomSource g(r);
    EXPECT_EQ(随机数(0, 大), 大);
    EXPECT_EQ(随机数(0, 大), 0);
    EXPECT_EQ(随机数(小, 大), 小);
    EXPECT_EQ(随机数(小, 大), 大);
    EXPECT_EQ(切割属性("0-2147483647"), 大);
    EXPECT_EQ(r.draws(), (std::vector<R::Draw>{R::int_draw(-1, 大), R::int_draw(-1, 大), R::int_draw(0, 2),
                                               R::int_draw(小, 0), R::int_draw(0, 2), R::int_draw(-1, 大),
                                               R::int_draw(-1, 大)}));

    // The game's own source stays within the bounds at the very top.
    MtRandom mt(7);
    ScopedRandomSource g2(mt);
    // Only the lower bound needs a check: nothing exceeds INT32_MAX, and a wrapped sum would come
    // out negative.
    for (int i = 0; i < 50; ++i) EXPECT_GE(随机数(大 - 1, 大), 大 - 1);
}

TEST(随机数Test, FloatFormReachesBothEnds) {
    // The unit draw may be exactly 1, which makes the upper end reachable; 0.5 gives 2 + 0.5 * (4
    // - 2) = 3.
    R r{0.0f, 1.0f, 0.5f};
    ScopedRandomSource g(r);
    EXPECT_EQ(随机数(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(随机数(2.0f, 4.0f), 4.0f);
    EXPECT_EQ(随机数(2.0f, 4.0f), 3.0f);
}

TEST(切割属性Test, DrawsOverTheWrittenRange) {
    R r{7, 2};
    ScopedRandomSource g(r);
    EXPECT_EQ(切割属性("7-7"), 7);
    EXPECT_EQ(切割属性("0-2"), 2);
    EXPECT_EQ(r.draws(), (std::vector<R::Draw>{R::int_draw(7, 8), R::int_draw(0, 3)}));
}

TEST(切割属性Test, RefusesTextsThatAreNotMinMax) {
    // The script is empty because a refused text must fail before anything is drawn.
    R r;
    ScopedRandomSource g(r);
    for (const char* bad :
         {"", "5", "-", "-1-3", "a-3", "3-b", "1-2-3", " 1-2", "1.5-2", "3-2", "99999999999-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(切割属性(bad), 规则错误);
    }
    EXPECT_TRUE(r.draws().empty());
}

TEST(随机名字Test, NameTablesAreCompleteAsWritten) {
    const auto& 姓 = 姓氏表();
    const auto& 池 = 名字池();
    ASSERT_EQ(姓.size(), 470u);
    ASSERT_EQ(池.size(), 527u);
    // The pool repeats characters on purpose of position and weight: 527 entries hold 156 distinct
    // ones, so removing duplicates would shift the indices and change the odds.
    EXPECT_EQ(std::set<std::string>(池.begin(), 池.end()).size(), 156u);
    EXPECT_EQ(姓.front(), "赵");
    EXPECT_EQ(姓[50], "昌");
    EXPECT_EQ(姓.back(), "敬");
    EXPECT_EQ(池.front(), "震");
    EXPECT_EQ(池[525], "玉");  // the second given character never reaches past this one
    EXPECT_EQ(池.back(), "幼");
    // Three bytes are one Chinese character in UTF-8, so each surname is a single character.
    for (const auto& c : 姓) EXPECT_EQ(c.size(), 3u) << c;
}

// All six draws happen whichever name is used. A last float up to 0.5 takes surname A with two
// given characters, and anything above takes surname B with one.
TEST(随机名字Test, SixDrawsInOrderAndTheFinalFloatPicksTheLength) {
    struct 情形 {
        float 长短;
        const char* 名字;
    };
    for (auto [长短, 名字] :
         {情形{0.0f, "赵震玉"}, 情形{0.5f, "赵震玉"}, 情形{0.50001f, "敬幼"}, 情形{1.0f, "敬幼"}}) {
        SCOPED_TRACE(长短);
        // Surname A 0, pool 0, pool 525 (the last the second character can take); surname B 469, pool 526.
        R r{0, 0, 525, 469, 526, 长短};
        ScopedRandomSource g(r);
        EXPECT_EQ(随机名字(), 名字);
        EXPECT_EQ(r.draws(),
                  (std::vector<R::Draw>{R::int_draw(0, 470), R::int_draw(0, 527), R::int_draw(0, 526),
                                        R::int_draw(0, 470), R::int_draw(0, 527), R::float_draw()}));
    }
}
