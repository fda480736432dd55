// The rules run over the shipped tables: every kind of character can be made for every origin and at
// every place. Seeded, so the same characters every run.
#include <gtest/gtest.h>

#include "framework/registry.hpp"
#include "data/table_loading.hpp"
#include "framework/events.hpp"
#include "model/random.hpp"
#include "model/random_helpers.hpp"

// The slot has to be filled step by step before characters are made: the constructors receive only
// the resources, so the protagonist and the place reach them through the current slot.
TEST(出厂数据表Test, EveryKindOfCharacterCanBeMadeEverywhere) {
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    加载数据表(*资源, 目录资源(XIANLU_SOURCE_ASSETS));
    资源->存档 = std::make_shared<存档数据>(5);
    资源->存档->存档数组[0] = std::make_shared<玩家>(*资源);
    资源->存档->当前存档索引 = 0;
    auto 槽 = 资源->玩家();
    ASSERT_TRUE(槽->坐骑列表.at("马匹").已解锁);

    for (uint32_t 种子 = 1; 种子 <= 20; ++种子) {
        MtRandom 随机(种子);
        ScopedRandomSource g(随机);
        for (int32_t 出身 : {0, 1, 2}) {
            auto 主 = std::make_shared<角色>();
            主->出身 = 出身;
            主->性别 = 1;
            主->生成主角(*资源);
            // A newly made protagonist starts at full health.
            EXPECT_EQ(主->血量(), 主->血量上限());
            槽->角色 = 主;
            槽->地点 = 资源->地点.at(0);
            角色 父(*资源, 1, 1, 0), 母(*资源, 2, 1, 1), 儿时(*资源, 随机数(0, 2), 2, 2);
            // The parents' realm index depends on the origin: 20 to 39 for origin 0, 10 to 29 for
            // origin 1 and 0 to 9 for origin 2. The father is checked against the low end and the
            // mother against the high end.
            const int32_t 低 = 出身 == 0 ? 20 : 出身 == 1 ? 10 : 0;
            EXPECT_GE(父.境界索引, 低);
            EXPECT_LE(母.境界索引, 低 + (出身 == 2 ? 9 : 19));
            for (const auto& [键, 点] : 资源->地点) {
                // Moving the slot changes the realms a friend may get, so the place is set before
                // the friend is made.
                槽->地点 = 点;
                角色 友(*资源, 随机数(0, 2), 2, 3);
                EXPECT_GE(友.境界->价值, 点->价值1()) << 点->名称;
                EXPECT_LE(友.境界->价值, 点->价值2()) << 点->名称;
            }
        }
        for (const auto& 行 : 资源->道具)
            if (行->分类索引 == 6) {
                角色 兽(*资源, *行);
                EXPECT_EQ(兽.名称, 行->名称);
            }
    }
}

// A new major realm is told by the key; the shipped names must agree: two keys share a major realm
// exactly when their names share the major realm's name ("筑基一重" … "筑基大圆满").
TEST(出厂数据表Test, MajorRealmsByKeyAgreeWithTheNames) {
    游戏表格 表;
    加载数据表(表, 目录资源(XIANLU_SOURCE_ASSETS));
    for (const auto& [a, ga] : 表.境界生成规则)
        for (const auto& [b, gb] : 表.境界生成规则)
            EXPECT_EQ(大境界序(a) == 大境界序(b), 大境界(ga->名称) == 大境界(gb->名称))
                << ga->名称 << " / " << gb->名称;
}
