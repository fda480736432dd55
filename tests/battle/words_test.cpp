// The battle in words on the panel: the list of actions for less motion, and swapping units without
// the pointer (text mode's swap).
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "engine/text_lines.hpp"
#include "framework/settings.hpp"
#include "tests/battle/battle_fixture.hpp"

using R = ScriptedRandom;

namespace {
std::vector<std::string> 列表行(战斗& c) {
    std::vector<std::string> 行;
    for (auto* 子 : c.节点("战报列表").children())
        if (!子->destroy_pending()) 行.push_back(子->get<engine::Text>()->plain_text());
    return 行;
}
// Flying texts or floating numbers a player would see.
size_t 飞字(战斗& c) {
    size_t n = 0;
    for (auto* 子 : c.节点("飞字层").children())
        if (子->active_self() && !子->destroy_pending()) ++n;
    return n;
}
}  // namespace

struct 减少动画夹具 : 战斗夹具 {
    void 设(bool 减少, const char* 节奏 = "标准") {
        设置 值;
        值.减少动画 = 减少;
        值.战斗节奏 = 节奏;
        写入设置(d.platform().preferences(), 值);
    }
};

TEST_F(减少动画夹具, 动作成行进列表_不飞字不飘字_命中时刻不变_列表不挡格子和按钮) {
    设(true);
    auto 功 = std::make_shared<道具>();
    功->名称 = "烈火掌";
    功->消耗 = 5;
    功->伤害 = 13;
    auto 敌 = 造("恶霸", 100, 6, 1, 2);
    资源.随机.push(std::vector<R::Value>{0, 0, 0});
    auto& c = 开战(敌);
    敌->功法 = 功;  // entering armed it from the (empty) table
    ASSERT_TRUE(c.减少动画());
    ASSERT_TRUE(c.节点("战报").active_self());
    const engine::Rect 列 = c.节点("战报").world_rect();
    const engine::Rect 画布{0, 0, 1080, 2160};
    EXPECT_TRUE(画布.contains(列.min()) && 画布.contains(列.min() + engine::Vec2{列.w, 列.h}));
    for (const char* 名 : {"队伍0", "队伍1", "操作栏"})
        EXPECT_FALSE(列.intersects(c.节点(名).world_rect())) << 名;
    EXPECT_FALSE(c.节点("队伍0").world_rect().intersects(c.节点("队伍1").world_rect()));

    d.tap("3");
    d.frames(2);
    ASSERT_EQ(c.投掷物列表.size(), 2u);  // in the air as long as ever, unseen
    EXPECT_EQ(飞字(c), 0u);
    EXPECT_EQ(列表行(c), std::vector<std::string>{"第1回合"});
    d.frames(53);  // the standard pace lands here
    EXPECT_EQ(主->血量(), 100 - (13 - 0));
    EXPECT_EQ(敌->血量(), 100 - (10 - 1));
    EXPECT_EQ(飞字(c), 0u);
    EXPECT_EQ(列表行(c),
              (std::vector<std::string>{"第1回合", "恶霸 烈火掌（灵力−5） → 主角 −13", "主角 拳 → 恶霸 −9"}));
    EXPECT_EQ(c.战报行(), 列表行(c));
    EXPECT_TRUE(c.必取UI<engine::Button>("3").interactable());
}

TEST_F(减少动画夹具, 慢节奏下各行依次出现) {
    设(true, "慢");
    auto 敌 = 造("恶霸", 100, 6, 1, 2);
    资源.随机.push(std::vector<R::Value>{0, 0, 0});
    auto& c = 开战(敌);
    d.tap("3");
    d.frames(2);
    d.frames(53);
    EXPECT_EQ(列表行(c).size(), 2u) << "the first to leave has landed, the second waits its 0.3 s";
    d.frames(20);
    EXPECT_EQ(列表行(c).size(), 3u);
    EXPECT_EQ(飞字(c), 0u);
}

TEST_F(减少动画夹具, 关着时战斗如旧_没有列表) {
    设(false);
    资源.随机.push(std::vector<R::Value>{0, 0, 0});
    auto& c = 开战(造("恶霸", 100, 6, 1, 2));
    EXPECT_FALSE(c.节点("战报").active_self());
    EXPECT_EQ(c.节点("队伍0").local_scale().x, 1.0f);
    d.tap("3");
    d.frames(2);
    EXPECT_EQ(飞字(c), 2u);
    EXPECT_EQ(c.战报行(), std::vector<std::string>{"第1回合"});  // kept all the same, for text mode
}

TEST_F(战斗夹具, 换位按拖放的规则_两个单位互换_空格直接移过去_交战中不行) {
    auto 叔 = 造("李叔", 100, 1, 0, 1);
    主->亲人列表 = {叔};
    资源.随机.push(std::vector<R::Value>{0, 0, 0, 0, 0, 0, 0});
    auto& c = 开战(造("恶霸", 100, 1, 0, 2));
    ASSERT_EQ(叔->位置, 1);
    EXPECT_EQ(c.换位(0, 1), "");
    EXPECT_EQ(主->位置, 1);
    EXPECT_EQ(叔->位置, 0);
    EXPECT_EQ(c.对象.at(主)->parent(), c.格子[1][1].get());
    EXPECT_EQ(c.对象.at(叔)->parent(), c.格子[1][0].get());
    EXPECT_EQ(c.换位(7, 1), "");  // the unit in 1 moves into the empty 7
    EXPECT_EQ(主->位置, 7);
    EXPECT_EQ(c.对象.at(主)->parent(), c.格子[1][7].get());
    EXPECT_EQ(c.换位(2, 3), "格子2和格子3都没有我方单位");
    d.tap("3");
    EXPECT_EQ(c.换位(7, 0), "交战中，不能换位");
    EXPECT_EQ(主->位置, 7);
}

// What text mode is told: a heal as it is drunk, a failed flee in its turn, a successful one, which
// closes the panel before any screen could show it.
TEST_F(减少动画夹具, 回血和逃跑也告诉读者) {
    设(true);
    auto 丹 = std::make_shared<道具>();
    丹->名称 = "回春丹";
    丹->分类索引 = 3;
    丹->回血 = 30;
    丹->数量 = 2;
    主->消耗背包 = {丹};
    主->_血量 = 50;
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 100, 0, 1, 2));
    engine::TextReader 读者;
    d.tap("1");
    ASSERT_TRUE(c.节点("队伍详情列表").child(0).at("使用").get<engine::Button>()->press());
    d.frames(1);
    EXPECT_EQ(读者.take(), (std::vector<std::string>{"第1回合", "主角 回春丹 回血+30"}));
    EXPECT_EQ(飞字(c), 0u);
    d.frames(60);
    读者.take();
    资源.随机.push(1.0f);  // above the horse's chance
    d.tap("0");
    EXPECT_EQ(读者.take(), (std::vector<std::string>{"第2回合", "主角 逃跑失败"}));
    d.frames(60);
    读者.take();
    槽().坐骑 = {"仙鹤", 1.0f};
    资源.随机.push(0.5f);
    d.tap("0");
    EXPECT_EQ(读者.take(), std::vector<std::string>{"主角 逃跑成功"});
    EXPECT_EQ(报.逃跑, 1);
}

// A long battle keeps the newest lines in the list, however many land in one frame.
TEST_F(减少动画夹具, 长战只留最新的行) {
    设(true);
    std::vector<std::shared_ptr<角色>> 亲人;
    for (int i = 0; i < 10; ++i) 亲人.push_back(造("亲" + std::to_string(i), 100, 1, 0, 1));
    主->亲人列表 = 亲人;
    主->_攻击 = 1;
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 100000, 0, 0, 2));
    for (int 回合 = 0; 回合 < 20; ++回合) {
        d.tap("3");
        for (int f = 0; f < 120 && c.战斗开始; ++f) d.frames(1);
    }
    ASSERT_GT(c.战报行().size(), 200u);  // 12 lines a turn, 11 of them in one frame
    d.frames(1);
    const auto 列 = 列表行(c);
    ASSERT_EQ(列.size(), 200u);
    EXPECT_EQ(列.back(), c.战报行().back());
    EXPECT_EQ(列.front(), c.战报行()[c.战报行().size() - 200]);
}
