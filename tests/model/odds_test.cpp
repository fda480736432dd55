// The odds before a fight, over the shipped tables: 400 runs land near 10,000 runs of the same
// policy, and estimating changes nothing of the life or of the game's random stream.
#include "model/odds.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "data/table_loading.hpp"
#include "framework/events.hpp"
#include "framework/registry.hpp"
#include "model/random.hpp"

namespace {
struct 对局 {
    const char* 名;
    int32_t 主角境界, 敌人境界, 种类;
    bool 带家人;
    // gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const 对局& c, std::ostream* os) { *os << c.名; }
};

class 胜算测试 : public ::testing::TestWithParam<对局> {
  protected:
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    MtRandom 造人随机{7};
    std::shared_ptr<角色> 主, 敌;

    void SetUp() override {
        // The replacement ends with SetUp, so the seeded source serves only the making of
        // characters and each test may install its own.
        ScopedRandomSource g(造人随机);
        加载数据表(*资源, 目录资源(XIANLU_SOURCE_ASSETS));
        资源->存档 = std::make_shared<存档数据>(5);
        资源->存档->存档数组[0] = std::make_shared<玩家>(*资源);
        资源->存档->当前存档索引 = 0;
        auto 槽 = 资源->玩家();
        槽->地点 = 资源->地点.at(0);
        主 = std::make_shared<角色>();
        主->性别 = 1;
        主->生成主角(*资源);
        槽->角色 = 主;
        const 对局& c = GetParam();
        主->境界 = 掷境界(*资源, c.主角境界);
        // The cap includes the realm's bonus, so health is filled again after the realm is
        // replaced; the same holds for 敌, whose health is later compared with its cap.
        主->血量(主->血量上限());
        if (c.带家人) {
            主->亲人列表.push_back(std::make_shared<角色>(*资源, 1, 1, 0));
            主->亲人列表.push_back(std::make_shared<角色>(*资源, 0, 1, 1));
        }
        敌 = std::make_shared<角色>(*资源, 1, 2, 3);
        敌->境界 = 掷境界(*资源, c.敌人境界);
        敌->血量(敌->血量上限());
    }

    double 估计(uint32_t 种子, int32_t 场数) {
        // Each estimate gets its own generator from the seed, so a result does not depend on
        // estimates made before it.
        MtRandom 随机(种子);
        const auto e = 估计胜算(*资源, 同一个敌人(*敌), GetParam().种类, 随机, 场数);
        EXPECT_EQ(e.场数, 场数);
        return 100.0 * e.胜场 / e.场数;
    }
};

TEST_P(胜算测试, 四百场与一万场相差不过三个百分点) {
    // At even odds, 400 independent runs have a standard error of about 2.5 points and 10,000
    // about 0.5. The bound of three therefore leans on the fixed seeds: changing them, or the
    // order of draws in a fight, can move a case across it.
    const double 粗 = 估计(11, 400), 细 = 估计(12, 10000);
    EXPECT_LE(std::fabs(粗 - 细), 3.0) << "400 runs " << 粗 << "%, 10000 runs " << 细 << "%";
}

TEST_P(胜算测试, 估计不动这一世也不动游戏的随机数) {
    const int32_t 血 = 主->血量(), 亲人数 = static_cast<int32_t>(主->亲人列表.size());
    // This copies the pointers, not the items, so wear on an item would show through both lists;
    // the durabilities are saved apart for that reason.
    const auto 背包 = 主->装备背包;
    std::vector<int32_t> 耐久;
    for (const auto& d : 背包) 耐久.push_back(d->耐久度);
    ScriptedRandom 不许抽;  // the game's stream: any draw from it throws
    ScopedRandomSource g(不许抽);
    估计(3, 50);
    EXPECT_EQ(主->血量(), 血);
    EXPECT_EQ(static_cast<int32_t>(主->亲人列表.size()), 亲人数);
    for (const auto& 亲 : 主->亲人列表) EXPECT_EQ(亲->血量(), 亲->血量上限());
    ASSERT_EQ(主->装备背包, 背包);
    for (size_t i = 0; i < 背包.size(); ++i) EXPECT_EQ(背包[i]->耐久度, 耐久[i]);
    EXPECT_EQ(敌->血量(), 敌->血量上限());
    EXPECT_EQ(不许抽.draws().size(), 0u);
}

// The names become part of the test names, so they must be unique and use only ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, 胜算测试,
                         ::testing::Values(对局{"SameRealm", 5, 5, 1, false},
                                           对局{"TwoRealmsUp", 5, 7, 1, false},
                                           对局{"FarBelowWithBeasts", 20, 3, 0, true},
                                           对局{"FamilyAgainstAStrongerOne", 3, 6, 1, true}),
                         [](const auto& info) { return std::string(info.param.名); });

TEST(胜算, 百分比取到五的倍数_等级按阈值) {
    struct {
        // Halves round up to the next five: 9/400 is 2.25% and gives 0, 10/400 is 2.5% and gives
        // 5, 389/400 is 97.25% and gives 95. Zero runs give 0 instead of dividing by zero.
        int32_t 胜, 场, 百分比;
    } 表[] = {{0, 0, 0},      {0, 400, 0},    {9, 400, 0},     {10, 400, 5},
              {202, 400, 50}, {389, 400, 95}, {390, 400, 100}, {400, 400, 100}};
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    for (const auto& c : 表) EXPECT_EQ((胜算估计{c.胜, c.场}.百分比()), c.百分比) << c.胜 << "/" << c.场;
    // The values checked sit on each side of the inclusive lower bounds 80, 50 and 20, one step of
    // five apart.
    EXPECT_EQ(胜算等级(100), 0);
    EXPECT_EQ(胜算等级(80), 0);
    EXPECT_EQ(胜算等级(75), 1);
    EXPECT_EQ(胜算等级(50), 1);
    EXPECT_EQ(胜算等级(45), 2);
    EXPECT_EQ(胜算等级(20), 2);
    EXPECT_EQ(胜算等级(15), 3);
}
}  // namespace
