// The character panel: cards of the protagonist, relatives, friends and the partner.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/frontends.hpp"
#include "framework/text_mode_words.hpp"
#include "model/item_texts.hpp"
#include "panel_fixture.hpp"

namespace {

// Each test gets its own page, slot and protagonist from 侧板夹具, so the people and ties one test
// changes never reach the next.
struct 人物 : ::testing::Test, 侧板夹具 {
    // Builds a person but puts them in no list: the test must add them to 亲人列表 or 好友列表, or set 道侣.
    // These tests pass 关系1 as 1 for relatives, 2 for friends and 3 for the partner.
    std::shared_ptr<角色> 人(std::string 名称, int32_t 关系1, int32_t 关系2) {
        auto r = std::make_shared<角色>();
        r->名称 = std::move(名称);
        r->关系1 = 关系1;
        r->关系2 = 关系2;
        r->性别 = 2;
        r->境界 = 造境界(1, 2);
        r->_血量上限 = 20;
        // Far over the limit on purpose: the maximum is 20 of their own plus 10 from the realm, so
        // the card has to show 30/30, not 500/30.
        r->_血量 = 500;
        return r;
    }
};

}  // namespace

TEST_F(人物, 页签与卡片) {
    主->亲人列表 = {人("林父", 1, 0), 人("林母", 1, 1)};
    主->好友列表 = {人("赵六", 2, 3)};
    d.tap("1");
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
    EXPECT_NE(介绍("角色列表", 1).find("血量：30/30"), std::string::npos);

    d.tap("角色_4");
    EXPECT_TRUE(条目("角色列表").empty());  // no partner, no card
    // 角色_4 was tapped last, so of the four tabs only k = 3 is not pressable.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(页->必取UI<engine::Button>("角色_" + std::to_string(k + 1)).interactable(), k != 3);
    // Closing moves the panel left by 1080, the full window width, instead of destroying it.
    d.tap("角色_0");
    EXPECT_EQ(位置("角色"), (engine::Vec2{-1080, 0}));
}

// Every tie cut asks first, naming who: 取消 changes nothing, 确定 does what the press always did.
TEST_F(人物, 绝交与离婚_先问_取消不动_确定照旧) {
    auto 父 = 人("林父", 1, 0);
    auto 母 = 人("林母", 1, 1);
    auto 友 = 人("赵六", 2, 3);
    auto 妻 = 人("苏晴", 3, 4);
    主->亲人列表 = {父, 母};
    主->好友列表 = {友};
    主->道侣 = 妻;
    页->打开角色面板();
    struct 例 {
        const char* 页签;
        const char* 按钮;
        const char* 问;
        const char* 标签;
        std::string 之前, 之后;
        std::size_t 剩卡;
    };
    const 例 各例[] = {
        {"角色_2", "绝交", "绝交后林父将离开你的亲人之列，无法挽回", "亲人文本", "亲人(2)", "亲人(1)", 1},
        {"角色_3", "绝交", "绝交后赵六将离开你的好友之列，无法挽回", "好友文本", "好友(1)", "好友(0)", 0},
        {"角色_4", "离婚", "离婚后苏晴将不再是你的道侣，无法挽回", "夫妻文本", "夫妻(1)", "夫妻(0)", 0},
    };
    // The cases share one page and run in order. Each cuts the first card of its tab, so 林父 goes
    // and 林母 is the one card left among the relatives.
    for (const auto& e : 各例) {
        SCOPED_TRACE(e.问);
        d.tap(e.页签);
        const std::size_t 卡数 = 条目("角色列表").size();
        // Copies taken before the press; they hold shared pointers, so the comparisons after 取消
        // check for the very same people in the same order.
        const auto 亲人 = 主->亲人列表, 好友 = 主->好友列表;
        const auto 道侣 = 主->道侣;
        EXPECT_EQ(按钮("角色列表", 0, "按钮").label(), e.按钮);
        EXPECT_TRUE(按("角色列表", 0, "按钮"));
        EXPECT_NE(d.find_visible(e.问), nullptr);
        EXPECT_TRUE(回答确认("取消"));
        EXPECT_EQ(主->亲人列表, 亲人);
        EXPECT_EQ(主->好友列表, 好友);
        EXPECT_EQ(主->道侣, 道侣);
        EXPECT_EQ(文字(e.标签), e.之前);
        EXPECT_EQ(条目("角色列表").size(), 卡数);

        // 取消 closed the question, so the button has to be pressed again before 确定 can be answered.
        EXPECT_TRUE(按("角色列表", 0, "按钮"));
        EXPECT_TRUE(回答确认("确定"));
        EXPECT_FALSE(确认框打开());
        EXPECT_EQ(文字(e.标签), e.之后);
        EXPECT_EQ(条目("角色列表").size(), e.剩卡);
    }
    EXPECT_EQ(主->亲人列表, (std::vector<std::shared_ptr<角色>>{母}));
    EXPECT_TRUE(主->好友列表.empty());
    EXPECT_EQ(主->道侣, nullptr);
}

// The same in text mode: the card's key asks, 0 (取消) keeps the person, 1 (确定) lets them go.
TEST_F(人物, 文字模式_好友绝交与离婚先问) {
    auto 友 = 人("赵六", 2, 3);
    主->好友列表 = {友};
    主->道侣 = 人("苏晴", 3, 4);
    页->打开角色面板();
    // Feeds the scripted lines to text mode and returns all it printed. The scene outlives each
    // call, so the next one goes on from the tab and lists the last one left.
    auto 答 = [&](const std::string& 输入) {
        std::istringstream in(输入);
        std::ostringstream out;
        EXPECT_EQ(engine::run_text_mode(d.scene(), in, out, 文字模式用语()), 0);
        return out.str();
    };
    d.tap("角色_3");
    std::string 屏 = 答("x1\n0\n");
    EXPECT_NE(屏.find("绝交后赵六将离开你的好友之列，无法挽回\n[0] 取消\n[1] 确定\n"), std::string::npos)
        << 屏;
    EXPECT_EQ(主->好友列表, std::vector{友});
    答("x1\n1\n");
    EXPECT_TRUE(主->好友列表.empty());
    EXPECT_EQ(文字("好友文本"), "好友(0)");

    d.tap("角色_4");
    屏 = 答("x1\n0\n");
    EXPECT_NE(屏.find("离婚后苏晴将不再是你的道侣，无法挽回\n[0] 取消\n[1] 确定\n"), std::string::npos) << 屏;
    EXPECT_NE(主->道侣, nullptr);
    答("x1\n1\n");
    EXPECT_EQ(主->道侣, nullptr);
    EXPECT_EQ(文字("夫妻文本"), "夫妻(0)");
    EXPECT_FALSE(确认框打开());
}

// One who is gone says so on the card, beside numbers that do not ("血量：0/…"), and text mode reads
// it first; the living carry no mark.
TEST_F(人物, 阵亡与已故的卡片有标记_文字模式先读) {
    auto 父 = 人("林父", 1, 0);
    auto 母 = 人("林母", 1, 1);
    母->_血量 = 0;
    auto 叔 = 人("林叔", 1, 0);
    // One year past the limit with health still at 500, so age alone must give the mark.
    叔->_年龄 = 叔->年龄上限() + 1;
    主->亲人列表 = {父, 母, 叔};
    页->打开角色面板();
    d.tap("角色_2");
    ASSERT_EQ(条目("角色列表").size(), 3u);
    // Gives an empty string both when the card has no 状态 node and when that node is hidden.
    auto 标记 = [&](size_t i) -> std::string {
        engine::Node* n = 条目("角色列表")[i]->find("状态");
        return n && n->active_self() ? n->get<engine::Text>()->plain_text() : "";
    };
    EXPECT_EQ(标记(0), "");
    EXPECT_EQ(标记(1), "阵亡");
    EXPECT_EQ(标记(2), "已故");
    const std::string 屏 = engine::text_mode_screen(d.scene(), 文字模式用语());
    // The name follows the key directly, which proves that no mark is read out for the living.
    EXPECT_NE(屏.find("[x1] 林父("), std::string::npos) << 屏;
    EXPECT_NE(屏.find("[x2] 阵亡　林母("), std::string::npos) << 屏;
    EXPECT_NE(屏.find("[x3] 已故　林叔("), std::string::npos) << 屏;
}
