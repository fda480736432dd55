// A year's rules without a scene: what the roll returns for a slot, the draws it makes, and that
// it leaves the slot as it was until its effects are applied.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "model/year_roll.hpp"
#include "tests/model/model_fixture.hpp"
#include "tests/support/test_world.hpp"

namespace {

struct 年规则测试 : ::testing::Test {
    测试资源 世界;
    按需随机 随机;
    ScopedRandomSource 替换{随机};  // the characters a year makes draw from the game's source
    std::shared_ptr<角色> 主 = 世界.选好存档(2, 60);

    年结果 掷(int32_t 年龄) {
        主->_年龄 = 年龄;
        随机.浮点次数 = 随机.整数次数 = 0;
        return 年规则::掷一年(*世界.资源, *世界.资源->玩家(), 随机, 年龄);
    }
    static std::vector<std::string> 标签(const 年结果& 果) {
        std::vector<std::string> 名;
        for (const auto& c : 果.抉择) 名.push_back(c.标签);
        return 名;
    }
};

using 标签表 = std::vector<std::string>;

// Years whose event needs nothing the slot lacks here (no parents, no records) draw nothing and
// only go on.
TEST_F(年规则测试, 童年缺了父母与礼物时只写事件而不抽) {
    const std::vector<std::pair<int32_t, std::string>> 表{{0, "出生"},
                                                          {2, "获得父亲赠送的武器"},
                                                          {3, "获得母亲赠送的防具"},
                                                          {4, "获得父亲赠送的灵石"},
                                                          {5, "获得母亲赠送的宠物"},
                                                          {8, "母亲送给你一些丹药"},
                                                          {10, "父亲传授你学习了功法"}};
    for (const auto& [年龄, 事件] : 表) {
        const 年结果 果 = 掷(年龄);
        EXPECT_EQ(果.事件, 事件) << 年龄;
        EXPECT_EQ(标签(果), 标签表{"下一年"}) << 年龄;
        EXPECT_TRUE(果.效果.empty()) << 年龄;
        EXPECT_FALSE(果.问抉择()) << 年龄;
        EXPECT_EQ(随机.浮点次数 + 随机.整数次数, 0) << 年龄;
    }
}

TEST_F(年规则测试, 童年的父母与恶霸) {
    const 年结果 一岁 = 掷(1);
    ASSERT_EQ(一岁.效果.size(), 2u);
    for (const auto& e : 一岁.效果) EXPECT_EQ(std::get<结识效果>(e).人->关系1, 1);
    EXPECT_EQ(std::get<结识效果>(一岁.效果[0]).人->关系2, 0);
    EXPECT_EQ(std::get<结识效果>(一岁.效果[1]).人->关系2, 1);
    EXPECT_TRUE(主->亲人列表.empty()) << "the roll only says who joins";

    const 年结果 九岁 = 掷(9);
    EXPECT_EQ(九岁.事件, "村里恶霸欺负你");
    EXPECT_EQ(标签(九岁), (标签表{"忍气吞声", "奋起反抗"}));
    EXPECT_EQ(九岁.抉择[1].文字, "你决定奋起反抗");
    ASSERT_TRUE(九岁.应战);
    EXPECT_EQ(九岁.应战->敌人->名称, "乡村恶霸");
    EXPECT_FALSE(九岁.先说);
    EXPECT_FALSE(九岁.突袭);
    EXPECT_TRUE(九岁.问抉择());
    ASSERT_EQ(九岁.效果.size(), 1u);
    EXPECT_EQ(std::get<相关效果>(九岁.效果[0]).文字, "遭到同村恶霸的霸凌,你选择？");
}

// Before the encounters an adult of 20 without a partner draws three floats (new friend, willing at
// 30 or less, at 40 or less); each encounter below draws one float that fails here, and the first
// that passes decides the year.
TEST_F(年规则测试, 奇遇链取第一件发生的事) {
    struct 例 {
        std::string 行;  // the row that passes; the encounters before it fail
        std::string 事件开头;
        标签表 标签;
        bool 突袭;
    };
    const std::vector<例> 表{
        {"商人路过", "一位载满稀有宝物的商人路过", {"下一年", "看看货"}, false},
        {"遭人挑衅", "您遭到了", {"忍气吞声", "奋起反抗"}, false},
        {"遇刺", "你遭到了", {}, true},
    };
    for (const auto& 例 : 表) {
        随机.浮点.clear();
        随机.排({1, 1, 1});
        随机.排(落空到(*世界.资源, *世界.资源->玩家(), 例.行));
        随机.排({0.05f});
        const 年结果 果 = 掷(20);
        EXPECT_EQ(果.事件.rfind(例.事件开头, 0), 0u) << 果.事件;
        EXPECT_EQ(标签(果), 例.标签) << 果.事件;
        EXPECT_EQ(果.突袭.has_value(), 例.突袭) << 果.事件;
        EXPECT_TRUE(果.问抉择()) << 果.事件;
    }

    const 年结果 无事 = 掷(20);
    EXPECT_EQ(无事.事件, "无事发生");
    EXPECT_EQ(标签(无事), 标签表{"下一年"});
    EXPECT_FALSE(无事.问抉择());
    EXPECT_EQ(随机.浮点次数, 3 + static_cast<int>(落空到(*世界.资源, *世界.资源->玩家(), "无事发生").size()));
}

TEST_F(年规则测试, 老年只问续命且不抽) {
    const 年结果 果 = 掷(61);
    EXPECT_EQ(果.事件, "你的寿命已不足");
    EXPECT_EQ(标签(果), (标签表{"结束吧", "广告延寿"}));
    EXPECT_TRUE(果.问抉择());
    EXPECT_EQ(随机.浮点次数 + 随机.整数次数, 0);
}

// The roll leaves the record alone; the study's progress is one of its effects.
TEST_F(年规则测试, 学功法的进度是效果) {
    auto 功 = 造道具(7, 4, "功法", "青木诀", "下品功法", 20);
    主->正在学习功法 = 功;
    主->学习功法倒计时 = 2;
    const 年结果 苦练 = 掷(20);
    EXPECT_EQ(苦练.事件, "日复一日勤学苦练");
    EXPECT_EQ(主->学习功法倒计时, 2);
    for (const auto& e : 苦练.效果) 施加身上(*主, e);
    EXPECT_EQ(主->学习功法倒计时, 1);

    主->学习功法倒计时 = 0;
    const 年结果 学成 = 掷(21);
    EXPECT_EQ(学成.事件, "学会了功法青木诀（下品功法）");
    ASSERT_EQ(学成.效果.size(), 3u);
    EXPECT_EQ(std::get<得道具效果>(学成.效果[1]).物, 功);
    for (const auto& e : 学成.效果) 施加身上(*主, e);
    EXPECT_EQ(主->功法, 功);
    EXPECT_EQ(主->正在学习功法, nullptr);
    EXPECT_EQ(主->学习功法倒计时, -1);
    ASSERT_EQ(主->功法背包.size(), 1u) << "the gain's copy is the page's to add";
    EXPECT_EQ(主->功法背包[0], 功);
    EXPECT_EQ(随机.浮点次数 + 随机.整数次数, 0);
}

TEST_F(年规则测试, 效果写的相关行) {
    auto 药 = 造道具(3, 2, "消耗", "补药", "下品补药", 5);
    auto 功 = 造道具(7, 4, "功法", "青木诀", "下品功法", 20);
    const std::vector<std::pair<年效果, std::string>> 表{
        {得道具效果{药, 20}, "获得补药(下品补药) * 20"},
        {得道具效果{药, 1}, "获得补药(下品补药)"},
        {得道具效果{功, 1}, "获得青木诀(下品功法)"},
        {得灵石效果{30}, "获得30灵石"},
        {相关效果{"你决定？"}, "你决定？"},
        {装上效果{装上效果::功法, 功}, ""},
        {苦练效果{}, ""},
    };
    for (const auto& [效果, 行] : 表) EXPECT_EQ(相关文字(效果), 行);

    const 年结果 一岁 = 掷(1);
    const std::string 父 = 相关文字(一岁.效果.at(0));
    EXPECT_EQ(父.rfind("结识了", 0), 0u) << 父;
    EXPECT_TRUE(父.ends_with("(父亲)")) << 父;
}

TEST_F(年规则测试, 选择道具只在有候选时抽) {
    std::vector<std::shared_ptr<道具>> 表{造道具(0, 1, "装备", "木剑", "下品法器", 0), nullptr,
                                          造道具(0, 1, "装备", "铁剑", "下品法器", 0),
                                          造道具(3, 2, "消耗", "补药", "下品补药", 5)};
    auto 是装备 = [](const 道具& d) { return d.种类索引 == 1; };
    EXPECT_EQ(选择道具(表, 随机, [](const 道具&) { return false; }), nullptr);
    EXPECT_EQ(随机.整数次数, 0);
    随机.整数 = {1};
    EXPECT_EQ(选择道具(表, 随机, 是装备), 表[2]);
    EXPECT_EQ(随机.整数次数, 1);
}

}  // namespace
