// A life's strongest enemy: the higher realm wins, then the higher 战力; the first win is no better
// than any other.
#include "model/life_record.hpp"

#include <gtest/gtest.h>

#include "model/character.hpp"

namespace {
敌手 敌(const char* 名, int32_t 境界索引, int32_t 战力, int32_t 年龄 = 20) {
    return {名, "境界" + std::to_string(境界索引), 境界索引, 战力, 年龄};
}
}  // namespace

TEST(最强敌手, 境界高者强_同境界比战力_相等不换) {
    struct 例 {
        敌手 a, b;
        bool a强;
    };
    const 例 表[] = {
        {敌("甲", 3, 10), 敌("乙", 2, 900), true},  // realm before figures
        {敌("甲", 2, 900), 敌("乙", 3, 10), false},
        {敌("甲", 3, 11), 敌("乙", 3, 10), true},   // same realm: the figures
        {敌("甲", 3, 10), 敌("乙", 3, 10), false},  // a tie keeps the one beaten first
        {敌("甲", 0, 0), 敌手{}, true},             // anyone beats none
        {敌手{}, 敌("乙", 0, 0), false},
    };
    for (const auto& e : 表) EXPECT_EQ(强于(e.a, e.b), e.a强) << e.a.名称 << " / " << e.b.名称;
}

TEST(最强敌手, 一生所败之敌中留最强者_不是第一个) {
    人生经历 经;
    经.击败(敌("村霸", 1, 50, 9));
    经.击败(敌("王二麻子", 9, 300, 35));
    经.击败(敌("野狼", 9, 120, 40));
    EXPECT_EQ(经.最强敌手.名称, "王二麻子");
    EXPECT_EQ(经.最强敌手.年龄, 35);
    EXPECT_EQ(最强敌手里程碑(经.最强敌手).文字, "平生最强一战：击败境界9的王二麻子");
}

TEST(最强敌手, 战力是四项之和_含境界加成) {
    角色 z;
    z.名称 = "王二麻子";
    z.境界索引 = 9;
    z.境界 = std::make_shared<境界>();
    z.境界->名称 = "炼气九层";
    z._血量上限 = 100;
    z._灵力上限 = 20;
    z._攻击 = 7;
    z._防御 = 3;
    z.境界->血量 = 50;
    z.境界->灵力 = 10;
    z.境界->攻击力 = 5;
    z.境界->防御力 = 2;
    const 敌手 e = 记下敌手(z, 35);
    EXPECT_EQ(e.境界, "炼气九层");
    EXPECT_EQ(e.境界索引, 9);
    EXPECT_EQ(e.战力, 150 + 30 + 12 + 5);
    EXPECT_EQ(e.年龄, 35);
}
