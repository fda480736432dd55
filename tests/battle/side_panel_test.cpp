// Team details, consumables, and dragging own units between cells.
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "engine/text.hpp"
#include "framework/entries.hpp"
#include "model/item_texts.hpp"
#include "tests/battle/battle_fixture.hpp"

using R = ScriptedRandom;

TEST(战斗模板, 代码查找的名字都在) {
    // The names have to be declared before the check can look for them. The filter then keeps only
    // problems that mention the battle, its units, flying texts or item entries, so trouble in
    // other templates does not fail this test.
    战斗::声明模板名称();
    声明条目模板名称();
    std::vector<std::string> 问题;
    for (const auto& 行 : engine::check_templates(XIANLU_SOURCE_ASSETS, 模板目录))
        if (行.find("战斗") != std::string::npos || 行.find("单位") != std::string::npos ||
            行.find("投掷文字") != std::string::npos || 行.find("财富物品") != std::string::npos)
            问题.push_back(行);
    for (const auto& 行 : 问题) ADD_FAILURE() << 行;
}

TEST_F(战斗夹具, 点单位看两队详情_倒下的也列出) {
    auto 敌 = 造("恶霸", 50, 5, 1, 2);
    auto 父 = 造("父亲", 0, 5, 1, 1);
    主->亲人列表 = {父};
    资源.随机.push(0);
    auto& c = 开战(敌);
    // With health 0 he did not join at the start, so slot 1 was empty. Putting him there by hand
    // gives a fallen member without a card on the grid.
    c.队伍[1][1] = 父;  // fell earlier in this battle
    d.tap("队伍0/1/单位");
    EXPECT_TRUE(c.节点("队伍面板").active_self());
    EXPECT_EQ(d.text("标题文本"), "敌方单位");
    EXPECT_EQ(d.texts("队伍详情列表").at(0), 战斗卡片(*敌));
    EXPECT_TRUE(战斗卡片(*敌).starts_with("恶霸(敌人)　性别："));
    d.tap("关闭按钮");
    EXPECT_FALSE(c.节点("队伍面板").active_self());

    d.tap("队伍1/0/单位");
    EXPECT_EQ(d.text("标题文本"), "我方单位");
    auto 行 = d.texts("队伍详情列表");
    ASSERT_EQ(行.size(), 2u);
    EXPECT_EQ(行[0], 战斗卡片(*主));
    EXPECT_TRUE(行[0].starts_with("主角　"));
    EXPECT_NE(行[1].find("血量：0/0"), std::string::npos);
}

TEST_F(战斗夹具, 选中消耗就用掉_回合里生效) {
    auto 丹 = std::make_shared<道具>();
    丹->名称 = "回春丹";
    丹->分类索引 = 3;
    丹->回血 = 30;
    丹->数量 = 2;
    auto 符 = std::make_shared<道具>();
    符->名称 = "雷符";
    符->道具品质 = "惊雷";
    符->分类索引 = 5;
    符->伤害 = 21;
    auto 杂 = std::make_shared<道具>();
    杂->分类索引 = 2;
    // The panel leaves out 杂, category 2, so list index and bag index differ: 符 is entry 1 but bag
    // item 2.
    主->消耗背包 = {丹, 杂, 符};
    主->_血量 = 50;
    auto 敌 = 造("恶霸", 100, 0, 1, 2);
    资源.随机.push(0);
    auto& c = 开战(敌);
    d.tap("1");
    EXPECT_EQ(d.text("标题文本"), "财富");
    auto& 列表 = c.节点("队伍详情列表");
    ASSERT_EQ(列表.child_count(), 2u);
    EXPECT_EQ(列表.child(0).at("介绍").get<engine::Text>()->plain_text(),
              "回春丹×2　　回血+30\n\n价格：0灵石");
    EXPECT_FALSE(列表.child(0).at("丢弃").get<engine::Button>()->interactable());

    ASSERT_TRUE(列表.child(0).at("使用").get<engine::Button>()->press());
    // The count drops on the press, the healing waits for the turn: one frame later 50 + 30 = 80,
    // a fill of 0.8.
    EXPECT_EQ(丹->数量, 1);
    EXPECT_EQ(主->消耗背包.size(), 3u);
    EXPECT_FALSE(c.节点("队伍面板").active_self());
    EXPECT_TRUE(c.战斗开始);
    d.frames(1);
    EXPECT_EQ(主->血量(), 80);
    EXPECT_EQ(c.对象.at(主)->at("血/血1").get<engine::Image>()->fill_amount(), 0.8f);
    // The turn has to run out first, since the buttons are off until then.
    d.settle();

    d.tap("1");
    // 丹 has one left and keeps its entry, so 符 is still the last. Using it takes it out of the
    // bag.
    ASSERT_TRUE(c.节点("队伍详情列表")
                    .child(c.节点("队伍详情列表").child_count() - 1)
                    .at("使用")
                    .get<engine::Button>()
                    ->press());
    EXPECT_EQ(主->消耗背包, (std::vector<std::shared_ptr<道具>>{丹, 杂}));
    d.frames(2);
    EXPECT_EQ(c.投掷物列表.back()->get<engine::Text>()->text(), "<color=#fcff02>惊雷</color>");
    d.settle();
    // 21 less the enemy's defence of 1 is 20. Nothing else is missing, so the healing turn did the
    // enemy no harm.
    EXPECT_EQ(敌->血量(), 100 - 20);
}

TEST_F(战斗夹具, 拖到空格就移过去_拖到队友身上互换_拖到敌人身上回原处) {
    auto 父 = 造("父亲", 50, 5, 1, 1);
    主->亲人列表 = {父};
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 50, 5, 1, 2));
    auto 主单位 = c.对象.at(主);

    d.drag("队伍1/0/单位", "队伍1/6");
    EXPECT_EQ(主->位置, 6);
    EXPECT_EQ(主单位->parent()->name(), "6");
    EXPECT_EQ(主单位->anchored_position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(c.格子[1][6]->get<engine::Image>()->color().a, 0);
    EXPECT_FALSE(c.节点("队伍面板").active_self());  // a drag is not a click

    d.drag("队伍1/6/单位", "队伍1/1/单位");
    EXPECT_EQ(主->位置, 1);
    EXPECT_EQ(父->位置, 6);
    EXPECT_EQ(c.对象.at(父)->parent()->name(), "6");
    EXPECT_EQ(主单位->parent()->name(), "1");
    // 位置 says where a unit stands, while its index in 队伍 stays as it was at the start; one must
    // not be used for the other.
    EXPECT_EQ(c.队伍[1][0], 主);  // the arrays keep their order

    d.drag("队伍1/1/单位", "队伍0/1/单位");
    EXPECT_EQ(主->位置, 1);
    EXPECT_EQ(主单位->parent()->name(), "1");
    d.drag("队伍1/1/单位", "队伍0/5");
    EXPECT_EQ(主单位->parent()->name(), "1");
    // After a refused drop the card must catch hits again, or it could not be picked up or tapped
    // any more.
    EXPECT_TRUE(主单位->get<engine::CanvasGroup>()->blocks_hits());
}

TEST_F(战斗夹具, 拖动时我方格子变暗_回合中不能拖) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 50, 5, 1, 2));
    auto 手 = c.对象.at(主)->get<拖拽>();
    engine::PointerEvent 按{{300, 900}, {300, 900}, {}, nullptr};
    手->on_drag_start(按);
    EXPECT_TRUE(手->拖拽状态);
    // While held, the card hangs under 视图1 instead of its cell; a drop on nothing has to put it
    // back.
    EXPECT_EQ(c.对象.at(主)->parent()->name(), "视图1");
    EXPECT_EQ(c.格子[1][3]->get<engine::Image>()->color(), (engine::Color{0, 0, 0, 128}));
    EXPECT_EQ(c.格子[0][3]->get<engine::Image>()->color().a, 0);
    const auto 起 = c.对象.at(主)->anchored_position();
    手->on_drag({{340, 860}, {300, 900}, {40, -40}, nullptr});
    EXPECT_EQ(c.对象.at(主)->anchored_position(), (起 + engine::Vec2{40, -40}));
    手->on_drop({{340, 860}, {300, 900}, {}, nullptr});
    EXPECT_EQ(c.对象.at(主)->parent()->name(), "0");

    d.tap("3");
    d.drag("队伍1/0/单位", "队伍1/6");
    EXPECT_EQ(主->位置, 0);
    EXPECT_EQ(c.对象.at(主)->parent()->name(), "0");
}

// A window of another shape than the canvas: letterboxed, the pointer still arrives in canvas units.
class 宽窗战斗夹具 : public 战斗夹具 {
  protected:
    宽窗战斗夹具() : 战斗夹具({900, 1200}) {}
};

TEST_F(宽窗战斗夹具, 拖动的单位跟着手指走) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 50, 5, 1, 2));
    auto 单位 = c.对象.at(主);
    auto* 手 = 单位->get<拖拽>();
    // A grab off the centre shows that the card keeps its distance to the finger instead of
    // jumping its centre there.
    const engine::Vec2 按下 = 单位->world_position() + engine::Vec2{30, 20};  // off the card's centre
    const engine::Vec2 原处 = 单位->world_position();
    手->on_drag_start({按下, 按下, {}, nullptr});
    EXPECT_EQ(单位->world_position(), 原处);
    // Both moves are measured from the press, not from each other, and the third field stays
    // empty: the card's place has to follow from the two positions alone.
    for (engine::Vec2 移 : {engine::Vec2{120, -340}, engine::Vec2{-260, 75}}) {
        手->on_drag({按下 + 移, 按下, {}, nullptr});
        EXPECT_NEAR(单位->world_position().x, (原处 + 移).x, 0.01f);
        EXPECT_NEAR(单位->world_position().y, (原处 + 移).y, 0.01f);
    }
    // The pointer is back at the press point, yet the card goes to cell 9: the node handed in with
    // the event decides.
    手->on_drop({按下, 按下, {}, c.格子[1][9].get()});
    EXPECT_EQ(主->位置, 9);
    EXPECT_EQ(单位->world_position(), c.格子[1][9]->world_position());
}
