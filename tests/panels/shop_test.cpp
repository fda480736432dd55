// The shop: the merchant's stock, purchases, stacking, and what the stones allow.
#include <gtest/gtest.h>

#include "panel_fixture.hpp"

namespace {

// Buys from the merchant through the real shop panel and checks both sides of a purchase: stock
// and its entries, and the stones and bags of the protagonist. Tests fill the merchant's lists and
// the stones first and then open the panel, because the entries are drawn from that state.
struct 商店 : ::testing::Test, 侧板夹具 {};

}  // namespace

TEST_F(商店, 五件同样装备各占一条买一件剩四条) {
    for (int i = 0; i < 5; ++i) 页->商人装备列表.push_back(物品(1, 0, "铁剑", 20));
    页->商人消耗列表.push_back(物品(2, 3, "回春丹", 5, 10));
    槽->灵石(100);
    页->打开商店面板();
    d.frames(1);
    EXPECT_EQ(位置("商店"), (engine::Vec2{0, 80}));
    EXPECT_EQ(文字("商品_11"), "装备(5)");
    EXPECT_EQ(文字("商品_22"), "消耗(1)");
    EXPECT_FALSE(页->必取UI<engine::Button>("商品_1").interactable());
    ASSERT_EQ(条目("商品列表").size(), 5u);
    EXPECT_EQ(按钮("商品列表", 0, "使用").label(), "购买");
    EXPECT_FALSE(按钮("商品列表", 0, "丢弃").node().active_self());
    // Held before the purchase, since the five swords have equal fields and only the pointer tells
    // which one left.
    auto 第二件 = 页->商人装备列表[1];
    EXPECT_TRUE(按("商品列表", 1, "使用"));
    EXPECT_EQ(槽->灵石(), 80);
    EXPECT_EQ(文字("灵石"), "灵石：80");
    EXPECT_EQ(条目("商品列表").size(), 4u);
    EXPECT_EQ(页->商人装备列表.size(), 4u);
    for (const auto& 件 : 页->商人装备列表) EXPECT_NE(件, 第二件);  // that very copy left the stock
    ASSERT_EQ(主->装备背包.size(), 1u);
    EXPECT_NE(主->装备背包[0], 第二件);  // the bag holds its own copy
    EXPECT_EQ(*主->装备背包[0], *第二件);
    EXPECT_EQ(文字("商品_11"), "装备(4)");
    d.tap("商品_0");
    EXPECT_EQ(位置("商店"), (engine::Vec2{-1080, 0}));
}

TEST_F(商店, 同名同品质叠加否则新一叠) {
    auto 已有 = 物品(2, 3, "回春丹", 5, 2);
    auto 别品 = 物品(2, 3, "回春丹", 5, 1);
    别品->道具品质 = "灵品";
    // 别品 stands first, so a match on the name alone would raise it instead of 已有.
    主->消耗背包 = {别品, 已有};
    页->商人消耗列表 = {物品(2, 3, "回春丹", 5, 10), 物品(2, 4, "回气丹", 5, 10)};
    槽->灵石(1000);
    页->打开商店面板();
    d.tap("商品_2");
    EXPECT_TRUE(按("商品列表", 0, "使用"));
    EXPECT_TRUE(按("商品列表", 0, "使用"));
    EXPECT_EQ(已有->数量, 4);
    EXPECT_EQ(别品->数量, 1);
    EXPECT_TRUE(按("商品列表", 1, "使用"));
    ASSERT_EQ(主->消耗背包.size(), 3u);
    EXPECT_EQ(主->消耗背包[2]->名称, "回气丹");
    EXPECT_EQ(主->消耗背包[2]->数量, 1);
    // Two of the ten were bought, leaving 8; three purchases at 5 stones take 1000 down to 985.
    EXPECT_EQ(介绍("商品列表", 0), "回春丹×8　凡品　回血+0\n\n价格：5灵石");
    EXPECT_EQ(槽->灵石(), 985);
}

TEST_F(商店, 一叠十件买十次后消失) {
    页->商人消耗列表 = {物品(2, 3, "回春丹", 3, 10)};
    槽->灵石(100);
    页->打开商店面板();
    d.tap("商品_2");
    // Index 0 stays valid until the tenth purchase empties the stack; ten at 3 stones leave 70 of
    // 100.
    for (int 次 = 0; 次 < 10; ++次) ASSERT_TRUE(按("商品列表", 0, "使用")) << 次;
    EXPECT_TRUE(条目("商品列表").empty());
    EXPECT_TRUE(页->商人消耗列表.empty());
    EXPECT_EQ(文字("商品_22"), "消耗(0)");
    EXPECT_EQ(主->消耗背包.at(0)->数量, 10);
    EXPECT_EQ(槽->灵石(), 70);
}

TEST_F(商店, 灵石九十九) {
    页->商人装备列表 = {物品(1, 0, "百两剑", 100), 物品(1, 0, "九九剑", 99), 物品(1, 0, "一两剑", 1)};
    槽->灵石(99);
    页->打开商店面板();
    d.frames(1);
    EXPECT_FALSE(按钮("商品列表", 0, "使用").interactable());
    EXPECT_TRUE(按("商品列表", 1, "使用"));
    EXPECT_EQ(槽->灵石(), 0);
    // Drawn while the stones still reached: looks pressable, buys nothing.
    ASSERT_EQ(条目("商品列表").size(), 2u);
    // With 九九剑 gone, index 1 is 一两剑, which costs 1 while 0 stones are left.
    EXPECT_TRUE(按钮("商品列表", 1, "使用").interactable());
    EXPECT_TRUE(按("商品列表", 1, "使用"));
    EXPECT_EQ(槽->灵石(), 0);
    EXPECT_EQ(页->商人装备列表.size(), 2u);
    EXPECT_EQ(主->装备背包.size(), 1u);
}
