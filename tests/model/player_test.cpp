/*
 * Checks how a save slot starts, how its currency changes notify listeners, and how the registry
 * finds the current slot. Each test builds its own registry, so one can damage the tables without
 * affecting the next.
 */
#include "model/player.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/errors.hpp"
#include "model/save_data.hpp"
#include "model_fixture.hpp"

namespace {

struct 灵石计数 {
    int 次数 = 0;
    void 更新灵石() { ++次数; }
};

}  // namespace

TEST(玩家Test, NewSlotStartsAtPlaceZeroWithOnlyTheHorse) {
    测试资源 资源;
    灵石计数 计数;
    // Registered before the slot is built because the constructor itself raises the event once.
    资源.事件->添加监听事件("灵石", &计数, &灵石计数::更新灵石);
    玩家 p(*资源.资源);
    EXPECT_EQ(计数.次数, 1);
    EXPECT_EQ(p.灵石(), 0);
    EXPECT_EQ(p.地点, 资源.资源->地点.at(0));  // the table's own record
    std::vector<std::string> 名;
    for (const auto& [n, s] : p.坐骑列表) 名.push_back(n);
    EXPECT_EQ(名, (std::vector<std::string>{"毛驴", "马匹", "仙鹤"}));
    EXPECT_EQ(p.坐骑列表.at("毛驴"), (坐骑状态{false, 10, 0.1f}));
    EXPECT_EQ(p.坐骑列表.at("马匹"), (坐骑状态{true, 0, 0.2f}));
    EXPECT_EQ(p.坐骑列表.at("仙鹤"), (坐骑状态{false, -1, 0.9f}));
    EXPECT_EQ(p.坐骑, (std::pair<std::string, float>{"马匹", 0.2f}));
    EXPECT_EQ(p.角色, nullptr);

    p.灵石(int64_t{5'000'000'000});
    EXPECT_EQ(p.灵石(), 5'000'000'000);
    EXPECT_EQ(计数.次数, 2);

    // Gains add through the property and stop at the ends instead of wrapping.
    p.得灵石(7);
    EXPECT_EQ(p.灵石(), 5'000'000'007);
    EXPECT_EQ(计数.次数, 3);
    // One below the maximum plus 3 would overflow int64_t, so the gain stops at the maximum; the
    // negative gain below mirrors this at the minimum.
    p.灵石(std::numeric_limits<int64_t>::max() - 1);
    p.得灵石(3);
    EXPECT_EQ(p.灵石(), std::numeric_limits<int64_t>::max());
    p.灵石(std::numeric_limits<int64_t>::min() + 1);
    p.得灵石(-3);
    EXPECT_EQ(p.灵石(), std::numeric_limits<int64_t>::min());
}

TEST(玩家Test, TablesWithoutTheStartOrTheHorseOrWithARepeatedMountFail) {
    {
        测试资源 资源;
        资源.资源->地点.erase(0);
        EXPECT_THROW(玩家(*资源.资源), 规则错误);
    }
    {
        测试资源 资源;
        // Removes the second mount, 马匹, which a new slot needs as its starting mount.
        资源.资源->坐骑列表.erase(资源.资源->坐骑列表.begin() + 1);
        EXPECT_THROW(玩家(*资源.资源), 规则错误);
    }
    {
        测试资源 资源;
        资源.资源->坐骑列表.push_back({"毛驴", 1, 0.5f});
        EXPECT_THROW(玩家(*资源.资源), 规则错误);
    }
}

TEST(存档数据Test, NewRootHasOneUnlockedSlotOfFive) {
    存档数据 d(5);
    EXPECT_EQ(d.存档数量, 1);
    EXPECT_EQ(d.存档上限, 5);
    ASSERT_EQ(d.存档数组.size(), 5u);
    for (const auto& 槽 : d.存档数组) EXPECT_EQ(槽, nullptr);
    EXPECT_EQ(d.当前存档索引, -1);
    EXPECT_EQ(d.飞升次数, 0);
    d.更新存档数量();
    d.更新存档数量();
    // Each call unlocks one more slot: 1 + 2 = 3.
    EXPECT_EQ(d.存档数量, 3);
}

TEST(资源脚本Test, CurrentSlotNeedsAChosenNonEmptySlot) {
    测试资源 资源;
    EXPECT_THROW(资源.资源->玩家(), 规则错误);  // no root yet
    资源.资源->存档 = std::make_shared<存档数据>(5);
    EXPECT_THROW(资源.资源->玩家(), 规则错误);  // index -1
    资源.资源->存档->当前存档索引 = 2;
    EXPECT_THROW(资源.资源->玩家(), 规则错误);  // empty slot
    资源.资源->存档->存档数组[2] = std::make_shared<玩家>(空白构造);
    EXPECT_EQ(资源.资源->玩家(), 资源.资源->存档->存档数组[2]);
    // One past the last of the five slots, so the index check must reject it before the array is
    // read.
    资源.资源->存档->当前存档索引 = 5;
    EXPECT_THROW(资源.资源->玩家(), 规则错误);
}

TEST(普通单例Test, GuardInstallsAFreshInstanceAndRestoresTheOld) {
    资源脚本* 原 = &资源脚本::单例();
    // Marks the old instance, so an empty table inside the guard proves that the replacement is
    // fresh and not a copy.
    原->发言["父亲"].push_back("孩子，好好修炼。");
    {
        单例替换<资源脚本> g;
        EXPECT_NE(&资源脚本::单例(), 原);
        EXPECT_TRUE(资源脚本::单例().发言.empty());
    }
    EXPECT_EQ(&资源脚本::单例(), 原);
    // The original instance outlives this test, so the mark is taken out again for whatever runs
    // later in the process.
    原->发言.erase("父亲");
}
