// Where the battle draws things: the two grids face each other cell for cell, flying texts and
// numbers above both grids, numbers and speech bubbles clear of what they must not hide.
#include "engine/text.hpp"
#include "tests/battle/battle_fixture.hpp"

namespace {
bool 相交(const engine::Rect& a, const engine::Rect& b) {
    return a.intersects(b);
}

// The lines of a centred label, not its whole box (the name's box leaves room for a second line).
engine::Rect 字行(engine::Node& 标签) {
    auto* t = 标签.get<engine::Text>();
    const engine::Rect 框 = 标签.world_rect();
    const float 高 = static_cast<float>(t->lines(框.w).size()) * t->line_height();
    return {框.x, 框.y + (框.h - 高) / 2, 框.w, 高};
}
}  // namespace

TEST_F(战斗夹具, 两边格子隔着分界相对_同号的格子上下对齐_号小的在前排) {
    资源.随机.push(0);  // no beasts
    auto& c = 开战(造("恶霸", 100, 1, 1, 2));
    for (int32_t i = 0; i < 战斗::格子数; ++i) {
        const engine::Vec2 敌 = c.格子[0][i]->world_position(), 我 = c.格子[1][i]->world_position();
        EXPECT_NEAR(敌.x, 我.x, 0.5f) << i;
        if (i % 4 != 0) {
            EXPECT_GT(敌.x, c.格子[0][i - 1]->world_position().x) << i;
            EXPECT_GT(我.x, c.格子[1][i - 1]->world_position().x) << i;
        }
        if (i >= 4) {  // one row further from the divider on both sides
            EXPECT_GT(敌.y, c.格子[0][i - 4]->world_position().y) << i;
            EXPECT_LT(我.y, c.格子[1][i - 4]->world_position().y) << i;
        }
    }
    // So the nearer index is the nearer cell on screen for every pair the rule compares.
    const engine::Vec2 我0 = c.格子[1][0]->world_position();
    EXPECT_LT((c.格子[0][0]->world_position() - 我0).length(),
              (c.格子[0][1]->world_position() - 我0).length());
    EXPECT_LT((c.格子[0][1]->world_position() - 我0).length(),
              (c.格子[0][4]->world_position() - 我0).length());
}

TEST_F(战斗夹具, 飞字层画在两边格子之后_队伍面板之前) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 100, 1, 1, 2));
    const size_t 层 = c.节点("飞字层").sibling_index();
    EXPECT_GT(层, c.节点("队伍0").sibling_index());
    EXPECT_GT(层, c.节点("队伍1").sibling_index());
    EXPECT_LT(层, c.节点("队伍面板").sibling_index());
    d.tap("3");
    d.frames(2);
    ASSERT_EQ(c.投掷物列表.size(), 2u);
    for (auto& 飞 : c.投掷物列表) EXPECT_EQ(飞->parent(), &c.节点("飞字层"));
}

TEST_F(战斗夹具, 同一单位同时几个飘字各占一行_都在名字之上) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 100, 1, 1, 2));
    engine::Ref<engine::Node> 我 = *c.对象.at(主);
    for (int k = 0; k < 3; ++k) c.start_routine(c.飘字(10 + k, 0, 我));
    d.frames(2);
    std::vector<engine::Rect> 框;
    for (auto* t : c.节点("飞字层").components_in_subtree<engine::Text>())
        框.push_back(t->node().world_rect());
    ASSERT_EQ(框.size(), 3u);
    const engine::Rect 名 = 字行(我->at("蓝/名称"));
    for (size_t a = 0; a < 框.size(); ++a) {
        EXPECT_FALSE(相交(框[a], 名)) << a;
        for (size_t b = a + 1; b < 框.size(); ++b) EXPECT_FALSE(相交(框[a], 框[b])) << a << " " << b;
    }
    // The pill holds its text: the number's lines fit inside its rect.
    auto* t = c.节点("飞字层").components_in_subtree<engine::Text>()[0];
    EXPECT_LT(t->preferred_width(), t->node().world_rect().w - 20);
    d.frames(60);
    EXPECT_EQ(c.节点("飞字层").child_count(), 0u);
    // Rows free up again: the next number starts at the first row.
    c.start_routine(c.飘字(1, 0, 我));
    d.frames(1);
    EXPECT_NEAR(c.节点("飞字层").child(0).world_position().y, 框[0].y + 框[0].h / 2, 2.0f);
}

TEST_F(战斗夹具, 开场发言的气泡留在自己的卡上_不盖标题和任何血条) {
    资源.资源->发言["敌人"] = {"此山是我开，此树是我栽，要想从此过，留下买路财！"};
    资源.资源->发言["好友"] = {"说好了一起修成仙，你可不许先倒下。"};
    主->好友列表 = {造("友", 50, 1, 1, 2)};
    资源.随机.push(
        std::vector<ScriptedRandom::Value>{0, 0.0f, 0, 0});  // no beasts; the friend joins; the lines
    auto& c = 开战(造("恶霸", 100, 1, 1, 2));
    std::vector<engine::Rect> 血条, 标题;
    for (auto& [r, 单位] : c.对象) 血条.push_back(单位->at("血/血1").world_rect());
    for (const char* 名 : {"敌方标签", "我方标签", "提示"}) 标题.push_back(c.节点(名).world_rect());
    int 气泡数 = 0;
    for (auto& [r, 单位] : c.对象) {
        engine::Node& 泡 = 单位->at("血/气泡");
        if (!泡.active_self()) continue;
        ++气泡数;
        const engine::Rect 框 = 泡.world_rect(), 卡格 = 单位->parent()->world_rect();
        EXPECT_GE(框.x, 卡格.x - 0.5f);
        EXPECT_LE(框.x + 框.w, 卡格.x + 卡格.w + 0.5f);
        for (auto& b : 血条) EXPECT_FALSE(相交(框, b)) << r->名称;
        for (auto& h : 标题) EXPECT_FALSE(相交(框, h)) << r->名称;
    }
    EXPECT_EQ(气泡数, 2);
}
