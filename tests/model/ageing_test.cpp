// A year of age without a scene: the breakthrough draw, the new realm, the ascension and the
// lifespan standing.
#include <gtest/gtest.h>

#include "model/ageing.hpp"
#include "model/errors.hpp"
#include "tests/model/model_fixture.hpp"

namespace {

struct 长岁测试 : ::testing::Test {
    测试资源 世界;
    角色 j;

    长岁测试() {
        j.名称 = "李青";
        j.关系2 = 7;
        j._血量上限 = 100;
        j._灵力上限 = 40;
    }
    void 在境界(int32_t 索引, int32_t 天赋) {
        j.境界索引 = 索引;
        j.境界 = std::make_shared<境界>();
        j.境界->索引 = 索引;
        j.境界->等级 = 索引 + 1;
        j._天赋 = 天赋;
    }
};

TEST_F(长岁测试, 一个浮点定突破与否) {
    在境界(0, 1);  // D = 2: chance 1/2, one realm
    世界.随机.push(0.6f);
    EXPECT_FALSE(长一岁(*世界.资源, j, 世界.随机).突破);
    EXPECT_EQ(j._年龄, 1);
    EXPECT_EQ(j.境界索引, 0);
    EXPECT_EQ(世界.随机.draws(), std::vector{ScriptedRandom::float_draw()});

    世界.随机.push(0.5f).push(最低境界值());
    const 长岁结果 果 = 长一岁(*世界.资源, j, 世界.随机);
    EXPECT_EQ(果.突破, "李青(玩家)突破到境界1");
    EXPECT_FALSE(果.飞升);
    EXPECT_EQ(j.境界索引, 1);
    EXPECT_EQ(j._血量, 100 + j.境界->血量);
    EXPECT_EQ(j._灵力, 40 + j.境界->灵力);
    EXPECT_EQ(世界.随机.remaining(), 0u);
}

// Only the protagonist reaching the top realm is offered the ascension.
TEST_F(长岁测试, 到顶的主角才飞升) {
    for (const int32_t 关系2 : {7, 3}) {
        在境界(89, 2 * 90 * 90);  // exactly D: chance 1
        j.关系2 = 关系2;
        世界.随机.push(0.0f).push(最低境界值());
        const 长岁结果 果 = 长一岁(*世界.资源, j, 世界.随机);
        EXPECT_EQ(j.境界索引, 90);
        EXPECT_EQ(果.飞升, 关系2 == 7) << 关系2;
    }
}

TEST_F(长岁测试, 没有境界的角色说明而不抽) {
    EXPECT_THROW(长一岁(*世界.资源, j, 世界.随机), 规则错误);
    EXPECT_TRUE(世界.随机.draws().empty());
}

TEST_F(长岁测试, 寿数看超出的年数) {
    在境界(0, 1);
    j._年龄上限 = 60;  // the realm adds none
    for (const auto& [年龄, 预期] :
         std::vector<std::pair<int32_t, 寿数>>{{60, 寿数::在世}, {61, 寿数::刚过}, {62, 寿数::久过}}) {
        j._年龄 = 年龄;
        EXPECT_EQ(看寿数(j), 预期) << 年龄;
    }
}

}  // namespace
