// The wealth panel on the real main page: tabs, selling, using, discarding.
#include <gtest/gtest.h>

#include "model/item_texts.hpp"
#include "panel_fixture.hpp"

namespace {

// Plays the wealth panel as a player would: a test fills the protagonist's bags, opens the panel,
// presses an entry's button and then compares the model with what the page shows. 丢弃 is the button
// for both selling and discarding, and 使用 takes pills and potions. Entries are addressed by
// position, so a removal shifts the later ones down. Bags are filled before the panel is opened or
// its list refreshed, since the entries come from them.
struct 财富 : ::testing::Test, 侧板夹具 {};

constexpr engine::Vec2 打开{0, 80};
// One window width to the left of the page, so a closed panel's buttons cannot be tapped.
constexpr engine::Vec2 收起{-1080, 0};

}  // namespace

TEST_F(财富, 页签打开切换收起) {
    主->装备背包 = {物品(1, 0, "青锋剑", 35), 物品(1, 1, "布衣", 8)};
    主->消耗背包 = {物品(2, 3, "回春丹", 10, 4)};
    主->功法背包 = {物品(4, 7, "烈火掌", 50)};
    // Set by hand because 物品 fills only 道具品质, while the manual's text shows 功法品质.
    主->功法背包[0]->功法品质 = "地阶";
    d.tap("2");
    EXPECT_EQ(位置("财富"), 打开);
    EXPECT_EQ(文字("装备文本"), "装备(2)");
    EXPECT_EQ(文字("消耗文本"), "消耗(1)");  // a stack counts once
    EXPECT_EQ(文字("宠物文本"), "宠物(0)");
    EXPECT_EQ(文字("功法文本"), "功法(1)");
    EXPECT_EQ(条目("物品列表").size(), 2u);
    EXPECT_EQ(介绍("物品列表", 0), 装备介绍(*主->装备背包[0]));

    const char* 页签[] = {"财富_1", "财富_2", "财富_3", "财富_4"};
    // Expected entries per tab, in the order of 页签; the four pills form one stack and so one
    // entry.
    const size_t 条数[] = {2, 1, 0, 1};
    for (int v = 0; v < 4; ++v) {
        if (v > 0) d.tap(页签[v]);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(页->必取UI<engine::Button>(页签[k]).interactable(), k != v) << v << k;
        EXPECT_EQ(条目("物品列表").size(), 条数[v]) << v;
    }
    EXPECT_EQ(介绍("物品列表", 0), "烈火掌　地阶　消耗：0　攻击力：0");
    d.tap("财富_0");
    EXPECT_EQ(位置("财富"), 收起);
    EXPECT_FALSE(d.tap_if("财富_1"));  // off screen
}

TEST_F(财富, 装备半价出售) {
    主->装备背包 = {物品(1, 0, "木剑", 5), 物品(1, 0, "铁剑", 41)};
    槽->灵石(100);
    页->打开财富面板();
    d.frames(1);
    EXPECT_FALSE(按钮("物品列表", 0, "使用").node().active_self());
    EXPECT_EQ(按钮("物品列表", 0, "丢弃").label(), "半价出售");
    EXPECT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_EQ(槽->灵石(), 102);  // ⌊5 × 0.5⌋
    EXPECT_EQ(文字("灵石"), "灵石：102");
    EXPECT_EQ(主->装备背包.size(), 1u);
    EXPECT_EQ(主->装备背包[0]->名称, "铁剑");
    EXPECT_EQ(文字("装备文本"), "装备(1)");
    ASSERT_EQ(条目("物品列表").size(), 1u);
    // The iron sword has moved up to index 0. Half of 41 is 20.5, rounded down to 20, so 102
    // becomes 122.
    EXPECT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_EQ(槽->灵石(), 122);
    EXPECT_TRUE(条目("物品列表").empty());
}

TEST_F(财富, 一叠消耗卖到底才消失) {
    主->消耗背包 = {物品(2, 3, "回春丹", 7, 3), 物品(2, 4, "回气丹", 9, 1)};
    页->打开财富面板();
    d.tap("财富_2");
    for (int 次 = 1; 次 <= 3; ++次) {
        ASSERT_TRUE(按("物品列表", 0, "丢弃"));
        // Each piece is rounded on its own: half of 7 gives 3, so three sales bring 9, not the 10
        // that half of 21 would give.
        EXPECT_EQ(槽->灵石(), 3 * 次);
        EXPECT_EQ(文字("消耗文本"), 次 < 3 ? "消耗(2)" : "消耗(1)");
        if (次 < 3) {
            EXPECT_EQ(介绍("物品列表", 0),
                      "回春丹×" + std::to_string(3 - 次) + "　凡品　回血+0\n\n价格：7灵石");
        }
    }
    EXPECT_EQ(主->消耗背包.size(), 1u);
    ASSERT_EQ(条目("物品列表").size(), 1u);
    EXPECT_EQ(介绍("物品列表", 0), "回气丹×1　凡品　回蓝+0\n\n价格：9灵石");
}

TEST_F(财富, 丹药突破与未突破) {
    auto 丹 = 物品(2, 2, "筑基丹", 30, 2);
    丹->效力 = 18;  // = T for 等级 3: any draw succeeds
    主->消耗背包 = {丹};
    页->打开财富面板();
    d.tap("财富_2");
    // The order matters: the first value answers the success roll, the rest feed the making of the
    // new realm.
    资源.随机.push(1.0f).push(最低境界值());
    ASSERT_TRUE(按("物品列表", 0, "使用"));
    EXPECT_EQ(主->境界索引, 3);
    EXPECT_EQ(主->境界->名称, "境界3");
    EXPECT_EQ(主->境界->血量, 5);  // rolled from rule 3's lowest values
    EXPECT_EQ(主->_血量, 100);     // not refilled
    EXPECT_EQ(丹->数量, 1);
    EXPECT_EQ(介绍("物品列表", 0), "筑基丹×1　凡品　效力+18\n\n价格：30灵石");

    // Realm 3 has 等级 4 in the fixture: T = 32, a chance of 18/32.
    资源.随机.push(0.6f);
    // 0.6 is above 18/32 = 0.5625, so the roll fails, yet the pill is spent.
    ASSERT_TRUE(按("物品列表", 0, "使用"));
    EXPECT_EQ(主->境界索引, 3);
    // Nothing is left in the script, so the failed roll took its single draw and made no new
    // realm.
    EXPECT_EQ(资源.随机.remaining(), 0u);
    EXPECT_TRUE(主->消耗背包.empty());
    EXPECT_TRUE(条目("物品列表").empty());
    EXPECT_EQ(文字("消耗文本"), "消耗(0)");
    d.settle();
    EXPECT_EQ(d.texts("相关列表"),
              (std::vector<std::string>{"林远(玩家)突破到境界3", "服用筑基丹后你觉得修为精进了不少"}));
}

TEST_F(财富, 药水与伤害物) {
    auto 血 = 物品(2, 3, "回春丹", 10);
    血->回血 = 50;
    auto 蓝 = 物品(2, 4, "回气丹", 10);
    蓝->回灵 = 15;
    auto 雷 = 物品(2, 5, "掌心雷", 10);
    雷->伤害 = 99;
    主->消耗背包 = {血, 蓝, 雷};
    页->打开财富面板();
    d.tap("财富_2");
    // Tried first, while 雷 is still at index 2; the potions used below shift it down.
    EXPECT_FALSE(按("物品列表", 2, "使用"));  // thrown in battle only
    EXPECT_TRUE(按("物品列表", 0, "使用"));
    EXPECT_EQ(主->_血量, 150);  // above the maximum: the clamped 100 plus 50
    EXPECT_EQ(主->血量(), 100);
    EXPECT_EQ(文字("血量文本"), "100/100");
    // 血 is used up and gone, so index 0 is now 蓝, which lifts 20 to 35.
    EXPECT_TRUE(按("物品列表", 0, "使用"));
    EXPECT_EQ(主->_灵力, 35);
    EXPECT_EQ(文字("灵力文本"), "35/50");
    EXPECT_EQ(主->消耗背包, (std::vector<std::shared_ptr<道具>>{雷}));
}

TEST_F(财富, 丢弃宠物与功法) {
    auto 宠 = std::make_shared<角色>();
    宠->名称 = "小白";
    宠->关系1 = 4;
    宠->关系2 = 6;
    宠->境界 = 造境界(1, 2);
    主->宠物列表 = {宠};
    主->功法背包 = {物品(4, 7, "烈火掌", 50), 物品(4, 7, "寒冰掌", 60)};
    页->打开财富面板();
    d.tap("财富_3");
    // Only the start of the text is compared; the figures that follow are not this test's concern.
    EXPECT_EQ(介绍("物品列表", 0).substr(0, std::string("小白(宠物)").size()), "小白(宠物)");
    EXPECT_FALSE(按钮("物品列表", 0, "使用").node().active_self());
    EXPECT_EQ(按钮("物品列表", 0, "丢弃").label(), "丢弃");
    EXPECT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(主->宠物列表.empty());
    EXPECT_EQ(文字("宠物文本"), "宠物(0)");
    d.tap("财富_4");
    // Removing the second of two shows that the entry's position picks the right manual: 烈火掌 must
    // remain.
    EXPECT_TRUE(按("物品列表", 1, "丢弃"));
    ASSERT_EQ(主->功法背包.size(), 1u);
    EXPECT_EQ(主->功法背包[0]->名称, "烈火掌");
    EXPECT_EQ(文字("功法文本"), "功法(1)");
    EXPECT_EQ(槽->灵石(), 0);  // discarding pays nothing
}

TEST_F(财富, 突破到缺失的境界规则时什么都不变) {
    auto 丹 = 物品(2, 2, "筑基丹", 30, 1);
    丹->效力 = 18;
    主->消耗背包 = {丹};
    // The protagonist is at 2, so a success needs rule 3, which is now missing.
    资源.资源->境界生成规则.erase(3);
    页->打开财富面板();
    d.tap("财富_2");
    // The draw succeeds, so the error comes after the roll, when the new realm is to be made.
    资源.随机.push(0.0f);
    auto 原境界 = 主->境界;
    EXPECT_THROW(按("物品列表", 0, "使用"), engine::ContainedError);
    EXPECT_EQ(主->境界索引, 2);
    EXPECT_EQ(主->境界, 原境界);
    EXPECT_EQ(主->消耗背包.size(), 1u);  // the pill is not spent
}

// What is sold or discarded stops counting at once: the worn record, or the bag's copy of a gift worn
// as the table's record; a second copy left in the bag is worn instead.
TEST_F(财富, 卖掉或丢弃穿着的东西就卸下) {
    const auto 剑 = 物品(1, 0, "青锋剑", 30);
    剑->攻击力 = 7;
    const auto 甲 = 物品(1, 1, "布衣", 8);
    const auto 表中布衣 = 物品(1, 1, "布衣", 8);  // the gift as the table holds it; 甲 is its copy
    // Equal to 剑 in its fields but another object, so the pointer checks can tell which of the two
    // is worn.
    const auto 剑二 = 物品(1, 0, "青锋剑", 30);
    剑二->攻击力 = 7;
    const auto 掌 = 物品(4, 7, "烈火掌", 50);
    struct 例 {
        const char* 说明;
        std::vector<std::shared_ptr<道具>> 背包;
        std::shared_ptr<道具> 武器, 防具;
        size_t 卖第几;
        std::shared_ptr<道具> 之后武器, 之后防具;
    };
    // In the second case 甲 is sold while 表中布衣 is worn: they are different objects with equal
    // fields, and the armour must still come off.
    for (const auto& c : std::vector<例>{
             {"worn weapon sold", {甲, 剑}, 剑, nullptr, 1, nullptr, nullptr},
             {"gift's copy sold", {剑, 甲}, 剑, 表中布衣, 1, 剑, nullptr},
             {"another thing sold", {剑, 甲}, 剑, 表中布衣, 0, nullptr, 表中布衣},
             {"a second copy stays", {剑, 剑二}, 剑, nullptr, 0, 剑二, nullptr},
         }) {
        SCOPED_TRACE(c.说明);
        主->装备背包 = c.背包;
        主->武器 = c.武器;
        主->防具 = c.防具;
        // Opened again for each case, so that the entries match the bag just assigned.
        页->打开财富面板();
        d.frames(1);
        ASSERT_TRUE(按("物品列表", c.卖第几, "丢弃"));
        EXPECT_TRUE(回答确认("确定"));  // each of these is worn
        EXPECT_EQ(主->武器, c.之后武器);
        EXPECT_EQ(主->防具, c.之后防具);
    }
    // The table leaves other gear worn, so the sword is put back before its 7 points of attack are
    // measured.
    主->武器 = 剑;
    主->装备背包 = {剑};
    页->打开财富面板();
    d.frames(1);
    const int32_t 穿着时 = 主->攻击();
    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(回答确认("确定"));
    EXPECT_EQ(主->攻击(), 穿着时 - 7);

    主->功法背包 = {掌};
    主->功法 = 掌;
    // The index counts from 0, so 3 is the tab opened by 财富_4.
    页->更新财富列表(3);
    d.frames(1);
    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(回答确认("确定"));
    EXPECT_FALSE(主->功法);
}

// Selling or discarding what is worn asks first; 取消 leaves everything as it was, and what is
// not worn goes at once as before.
TEST_F(财富, 卖穿着的装备或丢所修功法先问_取消什么也不变) {
    const auto 剑 = 物品(1, 0, "青锋剑", 30);
    const auto 刀 = 物品(1, 0, "柴刀", 10);
    const auto 掌 = 物品(4, 7, "烈火掌", 50);
    主->装备背包 = {剑, 刀};
    主->武器 = 剑;
    主->功法背包 = {掌};
    主->功法 = 掌;
    const int64_t 灵石 = 槽->灵石();
    页->打开财富面板();
    d.frames(1);

    // The press itself succeeds although nothing is sold yet; it only opens the question.
    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    ASSERT_TRUE(确认框打开());
    EXPECT_TRUE(d.find_visible("青锋剑正穿在身上，卖出后便卸下，不能买回") != nullptr);
    EXPECT_THROW(d.tap("财富_0"), std::exception);  // the modal covers the page
    EXPECT_TRUE(回答确认("取消"));
    EXPECT_FALSE(确认框打开());
    EXPECT_EQ(主->装备背包, (std::vector<std::shared_ptr<道具>>{剑, 刀}));
    EXPECT_EQ(主->武器, 剑);
    EXPECT_EQ(槽->灵石(), 灵石);
    EXPECT_EQ(条目("物品列表").size(), 2u);
    EXPECT_EQ(文字("装备文本"), "装备(2)");

    ASSERT_TRUE(按("物品列表", 1, "丢弃"));  // not worn: sold at once
    EXPECT_FALSE(确认框打开());
    EXPECT_EQ(槽->灵石(), 灵石 + 5);
    EXPECT_EQ(主->装备背包, (std::vector<std::shared_ptr<道具>>{剑}));

    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(回答确认("确定"));
    // The knife brought 5, half of 10, and the sword 15, half of 30.
    EXPECT_EQ(槽->灵石(), 灵石 + 5 + 15);
    EXPECT_TRUE(主->装备背包.empty());
    EXPECT_EQ(主->武器, nullptr);

    页->更新财富列表(3);
    d.frames(1);
    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(d.find_visible("烈火掌正在修炼，丢弃后便无法再用") != nullptr);
    EXPECT_TRUE(回答确认("取消"));
    EXPECT_EQ(主->功法, 掌);
    EXPECT_EQ(主->功法背包.size(), 1u);
    // Pressed again after 取消, to show that a refusal leaves the entry working and the question is
    // asked anew.
    ASSERT_TRUE(按("物品列表", 0, "丢弃"));
    EXPECT_TRUE(回答确认("确定"));
    EXPECT_EQ(主->功法, nullptr);
    EXPECT_TRUE(主->功法背包.empty());
}
