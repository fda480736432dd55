// Turns on screen: flights, numbers, wear as the player sees it, and the end of a battle. The
// rules alone are tested in tests/model/battle_rules_test.cpp.
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "framework/settings.hpp"
#include "tests/battle/battle_fixture.hpp"

using R = ScriptedRandom;

TEST_F(战斗夹具, 一回合_文字飞五十步后命中_武器按攻击磨损_防具按所造伤害磨损) {
    auto 剑 = std::make_shared<道具>();
    剑->分类索引 = 0;
    剑->攻击力 = 5;
    剑->耐久度 = 15;  // the protagonist's attack with it: 15
    剑->攻击文字 = "剑气";
    auto 甲 = std::make_shared<道具>();
    甲->分类索引 = 1;
    甲->防御力 = 2;
    甲->耐久度 = 13;
    主->装备背包 = {剑, 甲};
    auto 敌 = 造("恶霸", 100, 6, 1, 2);
    资源.随机.push(std::vector<R::Value>{0, 0, 0});  // no beasts; the sword; the armour
    auto& c = 开战(敌);
    EXPECT_EQ(主->攻击(), 15);

    d.tap("3");
    EXPECT_TRUE(c.战斗开始);
    EXPECT_FALSE(c.必取UI<engine::Button>("3").interactable());
    d.frames(2);  // decided, then aimed: the texts leave together
    ASSERT_EQ(c.投掷物列表.size(), 2u);
    EXPECT_EQ(剑->耐久度, 0);  // worn by the attack at launch, so it breaks
    EXPECT_EQ(主->武器, nullptr);
    EXPECT_EQ(主->装备背包, (std::vector<std::shared_ptr<道具>>{甲}));
    auto 飞 = c.投掷物列表[0];
    auto 我飞 = c.投掷物列表[1];
    EXPECT_EQ(飞->get<engine::Text>()->text(), "<color=#964300>拳</color>");  // the enemy has no weapon
    EXPECT_EQ(我飞->get<engine::Text>()->text(), "<color=#964300>剑气</color>");
    // Drawn above both grids, on its way to the enemy's cell.
    EXPECT_EQ(我飞->parent()->name(), "飞字层");
    auto 离目标 = [&] { return (我飞->world_position() - c.格子[0][1]->world_position()).length(); };
    const float 起 = 离目标();
    EXPECT_GT(起, 100.0f);
    d.frames(25);
    EXPECT_NEAR(离目标(), 起 * 24 / 50, 起 / 50 + 0.5f);
    EXPECT_EQ(敌->血量(), 100);
    d.frames(30);
    EXPECT_TRUE(c.投掷物列表.empty());
    EXPECT_EQ(敌->血量(), 100 - (15 - 1));  // damage fixed at launch, before the sword broke
    EXPECT_EQ(主->血量(), 100 - (6 - 2));
    EXPECT_EQ(甲->耐久度, 13 - 14);  // the protagonist's own armour wears by the damage it dealt
    EXPECT_EQ(主->防具, nullptr);
    EXPECT_TRUE(主->装备背包.empty());
    EXPECT_FALSE(c.战斗开始);
    EXPECT_TRUE(c.必取UI<engine::Button>("3").interactable());
}

TEST_F(战斗夹具, 慢节奏_后一个文字等前一个飞远再出发_命中次序不变) {
    写入设置(d.platform().preferences(), [] {
        设置 慢;
        慢.战斗节奏 = "慢";
        return 慢;
    }());
    auto 敌 = 造("恶霸", 100, 6, 1, 2);
    资源.随机.push(std::vector<R::Value>{0, 0, 0});
    auto& c = 开战(敌);
    d.tap("3");
    d.frames(2);
    ASSERT_EQ(c.投掷物列表.size(), 2u);
    auto 先 = c.投掷物列表[0];
    auto 后 = c.投掷物列表[1];
    EXPECT_TRUE(先->active_self());
    EXPECT_FALSE(后->active_self()) << "the second waits";
    d.frames(55);  // the first has landed, the second is on its way
    EXPECT_FALSE(先);
    ASSERT_TRUE(后);
    EXPECT_TRUE(后->active_self());
    EXPECT_LT(主->血量(), 100);  // the enemy's text, the first to leave, has hit
    EXPECT_EQ(敌->血量(), 100);
    d.frames(60);
    EXPECT_TRUE(c.投掷物列表.empty());
    EXPECT_LT(敌->血量(), 100);
}

TEST_F(战斗夹具, 功法耗灵力飘蓝字_伤害飘红字) {
    auto 功 = std::make_shared<道具>();
    功->名称 = "烈火掌";
    功->消耗 = 20;
    功->伤害 = 13;
    主->功法 = 功;
    auto 敌 = 造("恶霸", 100, 1, 1, 2);
    资源.随机.push(0);
    auto& c = 开战(敌);
    d.tap("2");
    d.frames(2);
    EXPECT_EQ(主->灵力(), 0);
    EXPECT_EQ(c.投掷物列表.back()->get<engine::Text>()->text(), "<color=#ff2616>烈火掌</color>");
    // The numbers float above the unit they belong to (their layer is drawn over both grids).
    auto 字 = [&](const std::shared_ptr<角色>& r) {
        std::vector<std::string> 源;
        const engine::Rect 卡 = c.对象.at(r)->world_rect();
        for (auto* t : c.节点("飞字层").components_in_subtree<engine::Text>()) {
            const engine::Vec2 位 = t->node().world_position();
            if (位.x > 卡.x && 位.x < 卡.x + 卡.w && 位.y > 卡.y && 位.y < 卡.y + 卡.h + 100 &&
                t->text().find(">-") != std::string::npos)
                源.push_back(t->text());
        }
        return 源;
    };
    EXPECT_EQ(字(主), std::vector<std::string>{"<color=#53ddff>-20</color>"});
    d.frames(50);
    EXPECT_EQ(敌->血量(), 88);
    EXPECT_EQ(字(敌), std::vector<std::string>{"<color=#ff0000>-12</color>"});
    EXPECT_FALSE(c.必取UI<engine::Button>("2").interactable());  // no spirit power left
    d.frames(60);
    EXPECT_TRUE(字(敌).empty());
}

TEST_F(战斗夹具, 胜利付全部敌人的境界价值_阵亡队友逐个报告) {
    auto 兽 = 表道具(6, 20, "野狼");
    兽->等级 = "2-2";
    兽->基础血量 = "1-1";
    兽->基础灵力 = 兽->基础攻击力 = 兽->基础防御力 = 兽->基础年龄 = "0-0";
    兽->攻击文字 = "撕咬";
    auto 敌 = 造("恶霸", 1, 0, 0, 2, 30);
    auto 队友 = 造("父亲", 1, 0, 0, 1, 0);
    主->亲人列表 = {队友};
    主->_攻击 = 100;
    资源.随机.push(2);
    for (int k = 0; k < 2; ++k) {
        资源.随机.push(std::vector<R::Value>{0, 0, 2});
        资源.随机.push(最低境界值());
        资源.随机.push(std::vector<R::Value>{1, 0, 0, 0, 0});
    }
    auto 奖品 = std::make_shared<道具>();
    槽()._灵石 = 5;
    auto& c = 开战(敌, 0, 奖品);
    ASSERT_EQ(c.双方人数[0], 3);
    // The beasts' bite at health 1 + realm 5: the relative falls in the first turn.
    敌->_攻击 = 1000;
    打到底();
    EXPECT_FALSE(z);
    ASSERT_EQ(报.结果, std::vector<int32_t>{1});
    ASSERT_EQ(报.奖励.size(), 1u);
    EXPECT_EQ(报.奖励[0].first, 30 + 20 + 20);
    EXPECT_EQ(报.奖励[0].second, 奖品);
    EXPECT_EQ(槽().灵石(), 5 + 70);
    EXPECT_EQ(报.事件, (std::vector<std::string>{"灵石", "阵亡:父亲", "灵石", "更新玩家属性"}));
}

TEST_F(战斗夹具, 主角和最后的敌人同帧倒下_只报一次失败) {
    auto 敌 = 造("恶霸", 1, 1000, 0, 2);
    主->_血量 = 1;
    主->境界->血量 = 0;
    主->_攻击 = 1000;
    资源.随机.push(0);
    auto& c = 开战(敌);
    d.tap("3");
    d.frames(60);
    EXPECT_FALSE(z);
    EXPECT_EQ(报.结果, std::vector<int32_t>{0});
    EXPECT_TRUE(报.奖励.empty());
    EXPECT_EQ(报.事件, (std::vector<std::string>{"玩家阵亡", "灵石", "更新玩家属性"}));
    (void)c;
}

// The turn that decides a battle ends it in the frame its last text lands: no choice is handed back
// for a frame in which a press would start a turn of a fallen protagonist or against nobody.
TEST_F(战斗夹具, 定胜负的回合落地当帧就结束_不交还按钮) {
    for (const bool 赢 : {true, false}) {
        SCOPED_TRACE(赢 ? "won" : "lost");
        主->_血量 = 赢 ? 100 : 1;
        报 = {};
        资源.随机.push(0);
        auto& c = 开战(造("恶霸", 赢 ? 1 : 100, 赢 ? 0 : 50, 0, 2));
        d.tap("3");
        d.frames(2);  // the texts leave
        ASSERT_FALSE(c.投掷物列表.empty());
        for (int f = 0; f < 100 && z && !c.投掷物列表.empty(); ++f) d.frames(1);
        EXPECT_EQ(报.结果, std::vector<int32_t>{赢 ? 1 : 0});
        EXPECT_TRUE(!z || !z->必取UI<engine::Button>("3").interactable());
        d.frames(1);
        EXPECT_FALSE(z);
    }
}

TEST_F(战斗夹具, 结束只跑一次) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 1, 1, 0, 2));
    c.游戏结束(1);
    c.判断游戏结果();
    c.游戏结束(0);
    c.点击("3");
    EXPECT_EQ(报.结果, std::vector<int32_t>{1});
    EXPECT_EQ(报.奖励.size(), 1u);
    d.frames(1);
    EXPECT_FALSE(z);
}

TEST_F(战斗夹具, 逃跑成功关面板只告诉主页逃了_失败则主角这回合不动) {
    槽().坐骑 = {"仙鹤", 1.0f};
    auto 敌 = 造("恶霸", 50, 11, 1, 2);
    资源.随机.push(0);
    开战(敌);
    资源.随机.push(1.0f);
    d.tap("0");
    d.frames(1);
    EXPECT_FALSE(z);
    EXPECT_TRUE(报.结果.empty());
    EXPECT_TRUE(报.事件.empty());
    EXPECT_EQ(报.逃跑, 1);
    EXPECT_EQ(敌->血量(), 50);

    槽().坐骑 = {"马匹", 0.2f};
    资源.随机.push(0);
    auto& c = 开战(敌);
    资源.随机.push(0.21f);
    d.tap("0");
    EXPECT_EQ(c.玩家选择, 0);
    d.frames(2);
    EXPECT_EQ(c.投掷物列表.size(), 1u);  // only the enemy throws
    d.frames(60);
    EXPECT_EQ(主->血量(), 100 - 11);
    EXPECT_EQ(敌->血量(), 50);
    EXPECT_TRUE(z);
    EXPECT_EQ(报.逃跑, 1);
}
