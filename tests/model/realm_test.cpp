/*
 * Checks how a realm is built from its rule and how a place reads its value range. Building a
 * realm copies the plain fields and rolls the six text ranges through the current random source,
 * so field order decides which scripted value lands where.
 */
#include "model/realm.hpp"

#include <gtest/gtest.h>

#include "model/errors.hpp"
#include "model/place.hpp"
#include "model/random.hpp"

using R = ScriptedRandom;

namespace {

// Only the 血量 range can be replaced, which lets a test break one field while the others stay
// valid.
境界生成规则 规则(std::string 血量 = "10-10") {
    境界生成规则 g;
    g.索引 = 7;
    g.名称 = "筑基初期";
    g.等级 = 8;
    g.天赋 = "1-100";
    g.血量 = std::move(血量);
    g.灵力 = "0-3";
    g.攻击力 = "2-4";
    g.防御力 = "5-6";
    g.年龄 = "10-20";
    g.价值 = 70;
    return g;
}

}  // namespace

TEST(境界Test, CopiesTheRuleAndRollsSixRangesInOrder) {
    // One value per range, in the order 天赋, 血量, 灵力, 攻击力, 防御力, 年龄; "0-3" is drawn over 0 to 4 and
    // takes the 3.
    R r{55, 10, 3, 2, 6, 20};
    ScopedRandomSource g(r);
    境界 j(规则());
    EXPECT_EQ(r.draws(), (std::vector<R::Draw>{R::int_draw(1, 101), R::int_draw(10, 11), R::int_draw(0, 4),
                                               R::int_draw(2, 5), R::int_draw(5, 7), R::int_draw(10, 21)}));
    EXPECT_EQ(j.索引, 7);
    EXPECT_EQ(j.名称, "筑基初期");
    EXPECT_EQ(j.等级, 8);
    EXPECT_EQ(j.天赋, 55);
    EXPECT_EQ(j.血量, 10);
    EXPECT_EQ(j.灵力, 3);
    EXPECT_EQ(j.攻击力, 2);
    EXPECT_EQ(j.防御力, 6);
    EXPECT_EQ(j.年龄, 20);
    EXPECT_EQ(j.价值, 70);
}

TEST(境界Test, ABrokenRangeFailsNamingTheRuleAndField) {
    for (const char* bad : {"", "10", "-5-3", "x-3", "9-2"}) {
        SCOPED_TRACE(bad);
        R r{1};  // 天赋 is drawn before 血量 fails
        ScopedRandomSource g(r);
        try {
            境界 j(规则(bad));
            // Reached only when the constructor accepted the broken range.
            FAIL();
        } catch (const 规则错误& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("境界生成规则 7"), std::string::npos) << m;
            EXPECT_NE(m.find("血量"), std::string::npos) << m;
        }
    }
}

TEST(地点Test, ValueBoundsAreParsedFromTheRange) {
    地点 d;
    d.价值范围 = "5-20";
    EXPECT_EQ(d.价值1(), 5);
    EXPECT_EQ(d.价值2(), 20);
    d.价值范围 = "5~20";
    EXPECT_THROW(d.价值1(), 规则错误);
}
