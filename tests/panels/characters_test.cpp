// The character panel: cards of the protagonist, relatives, friends and the partner.
#include <gtest/gtest.h>

#include "model/item_texts.hpp"
#include "panel_fixture.hpp"

namespace {

// Builds people for the panel's lists on top of the shared side-panel fixture. 关系1 and 关系2
// together choose the title on the card, such as 3 and 4 for 妻子 when 性别 is 2.
struct 人物 : ::testing::Test, 侧板夹具 {
    std::shared_ptr<角色> 人(std::string 名称, int32_t 关系1, int32_t 关系2) {
        auto r = std::make_shared<角色>();
        r->名称 = std::move(名称);
        r->关系1 = 关系1;
        r->关系2 = 关系2;
        r->性别 = 2;
        r->境界 = 造境界(1, 2);
        r->_血量上限 = 20;
        // Far above the maximum on purpose, so a card that showed the raw field would be noticed.
        r->_血量 = 500;
        return r;
    }
};

}  // namespace

TEST_F(人物, 页签与卡片) {
    主->亲人列表 = {人("林父", 1, 0), 人("林母", 1, 1)};
    主->好友列表 = {人("赵六", 2, 3)};
    d.tap("1");
    // The panel stays in the scene and is moved: {0, 80} is its open position, and closing puts it
    // back at {-1080, 0}.
    EXPECT_EQ(位置("角色"), (engine::Vec2{0, 80}));
    EXPECT_EQ(文字("玩家文本"), "玩家(1)");
    EXPECT_EQ(文字("亲人文本"), "亲人(2)");
    EXPECT_EQ(文字("好友文本"), "好友(1)");
    EXPECT_EQ(文字("夫妻文本"), "夫妻(0)");
    ASSERT_EQ(条目("角色列表").size(), 1u);
    EXPECT_EQ(介绍("角色列表", 0), 角色面板卡片(*主));
    EXPECT_FALSE(按钮("角色列表", 0, "按钮").node().active_self());  // never on the protagonist

    d.tap("角色_2");
    ASSERT_EQ(条目("角色列表").size(), 2u);
    EXPECT_EQ(按钮("角色列表", 1, "按钮").label(), "绝交");
    // Health above the maximum shows the maximum.
    EXPECT_EQ(介绍("角色列表", 1).substr(0, 60), 角色面板卡片(*主->亲人列表[1]).substr(0, 60));
    // The maximum is the person's own 20 plus 10 from the realm, and the 500 is cut down to that
    // 30.
    EXPECT_NE(介绍("角色列表", 1).find("血量：30/30"), std::string::npos);

    d.tap("角色_4");
    EXPECT_TRUE(条目("角色列表").empty());  // no partner, no card
    // The tab being shown cannot be pressed again; here that is 角色_4, so k is 3.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(页->必取UI<engine::Button>("角色_" + std::to_string(k + 1)).interactable(), k != 3);
    d.tap("角色_0");
    EXPECT_EQ(位置("角色"), (engine::Vec2{-1080, 0}));
}

TEST_F(人物, 绝交与离婚) {
    // The test keeps its own pointers, so the list comparisons below check that the very same
    // people remain, not merely equal ones.
    auto 父 = 人("林父", 1, 0);
    auto 母 = 人("林母", 1, 1);
    主->亲人列表 = {父, 母};
    主->好友列表 = {人("赵六", 2, 3)};
    主->道侣 = 人("苏晴", 3, 4);
    页->打开角色面板();
    d.tap("角色_2");
    EXPECT_TRUE(按("角色列表", 0, "按钮"));
    // Family asks first; 取消 keeps the parent, 确定 cuts the tie as before.
    EXPECT_TRUE(d.find_visible("绝交后林父将离开你的亲人之列，无法挽回") != nullptr);
    // Cancelling comes first because it must leave the list, the count and the cards untouched for
    // the second press.
    EXPECT_TRUE(回答确认("取消"));
    EXPECT_EQ(主->亲人列表, (std::vector<std::shared_ptr<角色>>{父, 母}));
    EXPECT_EQ(文字("亲人文本"), "亲人(2)");
    EXPECT_EQ(条目("角色列表").size(), 2u);
    EXPECT_TRUE(按("角色列表", 0, "按钮"));
    EXPECT_TRUE(回答确认("确定"));
    EXPECT_EQ(主->亲人列表, (std::vector<std::shared_ptr<角色>>{母}));
    EXPECT_EQ(文字("亲人文本"), "亲人(1)");
    // The cards are rebuilt after the cut, so index 0 now belongs to the mother.
    EXPECT_EQ(条目("角色列表").size(), 1u);

    d.tap("角色_3");
    EXPECT_TRUE(按("角色列表", 0, "按钮"));
    EXPECT_FALSE(确认框打开());  // a friend goes at once
    EXPECT_TRUE(主->好友列表.empty());
    EXPECT_TRUE(条目("角色列表").empty());
    EXPECT_EQ(文字("好友文本"), "好友(0)");

    d.tap("角色_4");
    ASSERT_EQ(条目("角色列表").size(), 1u);
    // Compares just the start of the card; the length is counted in bytes, as substr does.
    EXPECT_EQ(介绍("角色列表", 0).substr(0, std::string("苏晴(妻子)").size()), "苏晴(妻子)");
    EXPECT_EQ(按钮("角色列表", 0, "按钮").label(), "离婚");
    // Like a friend, the partner leaves without a question, and the pointer is cleared.
    EXPECT_TRUE(按("角色列表", 0, "按钮"));
    EXPECT_FALSE(确认框打开());
    EXPECT_EQ(主->道侣, nullptr);
    EXPECT_EQ(文字("夫妻文本"), "夫妻(0)");
    EXPECT_TRUE(条目("角色列表").empty());
}
