// The shared texts, character for character (U+3000 separators, full-width colons).
#include "model/item_texts.hpp"

#include <gtest/gtest.h>

#include "model/character.hpp"
#include "model/item.hpp"
#include "model/realm.hpp"

namespace {

// The two bonuses are parameters because the tests vary them; the fixed durability and price
// appear in the full description.
道具 装备(int32_t 攻击力, int32_t 防御力) {
    道具 d;
    d.种类索引 = 1;
    d.名称 = "青锋剑";
    d.道具品质 = "凡品";
    d.攻击力 = 攻击力;
    d.防御力 = 防御力;
    d.耐久度 = 7;
    d.耐久度上限 = 10;
    d.价值 = 35;
    return d;
}

// Each effect field has its own number, so a text that read the wrong field for its category would
// show it.
道具 消耗(int32_t 分类索引) {
    道具 d;
    d.种类索引 = 2;
    d.分类索引 = 分类索引;
    d.名称 = "聚气丹";
    d.道具品质 = "灵品";
    d.效力 = 11;
    d.回血 = 22;
    d.回灵 = 33;
    d.伤害 = 44;
    d.数量 = 3;
    d.价值 = 5;
    return d;
}

// The card adds the realm's share to the character's own values: maximum health 90 + 10 = 100,
// maximum 灵力 20 + 5 = 25, attack 6 + 2 = 8, defence 3 + 1 = 4 and maximum age 80 + 20 = 100.
角色 卡片角色() {
    角色 r;
    r.名称 = "李青";
    r.性别 = 2;
    r.关系1 = 2;
    r.关系2 = 3;
    r._天赋 = 17;
    r._血量 = 500;  // above the maximum: the card reads the clamped property
    r._血量上限 = 90;
    r._灵力 = 4;
    r._灵力上限 = 20;
    r._攻击 = 6;
    r._防御 = 3;
    r._年龄 = 31;
    r._年龄上限 = 80;
    r.境界 = std::make_shared<境界>();
    r.境界->名称 = "筑基初期";
    r.境界->血量 = 10;
    r.境界->灵力 = 5;
    r.境界->攻击力 = 2;
    r.境界->防御力 = 1;
    r.境界->年龄 = 20;
    return r;
}

}  // namespace

// The two bonuses are not joined: when both are above zero, the defence text replaces the attack
// text.
TEST(物品文本, 装备加成取后者) {
    EXPECT_EQ(装备加成文本(装备(0, 0)), "");
    EXPECT_EQ(装备加成文本(装备(3, 0)), "攻击力+3");
    EXPECT_EQ(装备加成文本(装备(0, 2)), "防御力+2");
    EXPECT_EQ(装备加成文本(装备(3, 2)), "防御力+2");
    EXPECT_EQ(装备介绍(装备(3, 0)), "青锋剑　凡品　攻击力+3\n耐久度：7/10\n价格：35灵石");
}

// The category alone picks the effect, although all four fields are filled; categories 0 and 6
// give no text.
TEST(物品文本, 消耗效果按分类) {
    const std::pair<int32_t, const char*> 表[] = {{2, "效力+11"}, {3, "回血+22"}, {4, "回蓝+33"},
                                                  {5, "伤害+44"}, {0, ""},        {6, ""}};
    for (const auto& [分类, 效果] : 表) EXPECT_EQ(消耗效果文本(消耗(分类)), 效果) << 分类;
    // The middle line stays empty, which keeps the price on the third line as on equipment cards.
    EXPECT_EQ(消耗介绍(消耗(4)), "聚气丹×3　灵品　回蓝+33\n\n价格：5灵石");
}

TEST(物品文本, 功法行) {
    道具 d;
    d.名称 = "烈火掌";
    d.功法品质 = "地阶";
    d.消耗 = 12;
    d.伤害 = 40;
    EXPECT_EQ(功法介绍(d), "烈火掌　地阶　消耗：12　攻击力：40");
}

// The three cards share everything after the title. The battle card drops the title for the pet
// and the protagonist but keeps it for a friend.
TEST(物品文本, 角色卡片四行) {
    const 角色 r = 卡片角色();
    const std::string 其余 =
        "　性别：女　筑基初期　天赋：17\n血量：100/100　攻击力：8\n灵力：4/25　防御力：4\n年龄：31岁/100岁";
    EXPECT_EQ(角色面板卡片(r), "李青(好友)" + 其余);
    EXPECT_EQ(宠物卡片(r), "李青(好友)" + 其余);  // 关系1 2 reads 好友 too
    EXPECT_EQ(战斗卡片(r), "李青(好友)" + 其余);

    角色 宠物 = r;
    宠物.关系1 = 4;
    宠物.关系2 = 6;
    EXPECT_EQ(宠物卡片(宠物), "李青(宠物)" + 其余);
    EXPECT_EQ(战斗卡片(宠物), "李青" + 其余);
    角色 主角 = r;
    主角.关系1 = 0;
    主角.关系2 = 7;
    EXPECT_EQ(角色面板卡片(主角), "李青(玩家)" + 其余);
    EXPECT_EQ(战斗卡片(主角), "李青" + 其余);

    角色 无境界 = r;
    // The totals need the realm, so a character without one throws instead of showing partial
    // numbers.
    无境界.境界.reset();
    EXPECT_THROW(角色面板卡片(无境界), std::runtime_error);
}

// Halves round up: 0.125 is 12.5 and gives 13%, and 0.005 gives 1%, while 0.004 gives 0%.
TEST(物品文本, 百分比取整) {
    const std::pair<float, const char*> 表[] = {
        {0.25f, "25%"},  {0.333f, "33%"}, {0.0f, "0%"},   {1.0f, "100%"},   {0.5f, "50%"},
        {0.285f, "29%"},  // 28.5 rounds up although the binary float is a hair below
        {0.125f, "13%"}, {0.004f, "0%"},  {0.005f, "1%"}, {0.999f, "100%"}, {0.0001f, "0%"}};
    for (const auto& [值, 文本] : 表) EXPECT_EQ(百分比文本(值), 文本) << 值;
}

// A price of -1 means the mount is unlocked by video and reads 广告; 0 is still printed as a price.
TEST(物品文本, 坐骑介绍) {
    EXPECT_EQ(坐骑介绍("马匹", 0, 0.2f), "马匹　逃跑成功率20%\n\n价格：0灵石");
    EXPECT_EQ(坐骑介绍("仙鹤", -1, 0.9f), "仙鹤　逃跑成功率90%\n\n价格：广告");
    EXPECT_EQ(坐骑介绍("毛驴", 150, 0.333f), "毛驴　逃跑成功率33%\n\n价格：150灵石");
}
