// What a player reads at a battle's end: the banner's texts, the banner's time on screen, the
// fallen marks and the word of a failed flee.
#include "battle/battle_result.hpp"

#include "battle_fixture.hpp"
#include "engine/text.hpp"

namespace {

engine::Node* 横幅(engine::Node& 页) {
    engine::Node* b = 页.find("战果");
    return b && !b->destroy_pending() ? b : nullptr;
}

}  // namespace

TEST(战果文字, 胜负_灵石_奖品_阵亡) {
    道具 剑;
    剑.名称 = "青锋剑";
    struct 例 {
        int32_t v;
        int64_t 灵石;
        const 道具* 奖品;
        std::vector<std::string> 阵亡;
        const char* 标题;
        const char* 内容;
    };
    for (const auto& c : std::vector<例>{
             {1, 70, &剑, {"父亲"}, "胜利", "获得灵石70\n获得青锋剑\n阵亡：父亲"},
             {1, 0, nullptr, {}, "胜利", "获得灵石0"},
             {0, 0, nullptr, {"李叔", "李青"}, "败北", "阵亡：李叔、李青"},
             {0, 0, nullptr, {}, "败北", ""},
         }) {
        const 战果告示 果 = 战果文字(c.v, c.灵石, c.奖品, c.阵亡);
        EXPECT_EQ(果.标题, c.标题);
        EXPECT_EQ(果.内容, c.内容);
    }
}

// The battle pays and reports at once; the banner only shows it, and goes by itself after its time.
TEST_F(战斗夹具, 胜利横幅在主页上停留片刻_结果早已生效) {
    auto 奖品 = std::make_shared<道具>();
    奖品->名称 = "青锋剑";
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 1, 1, 0, 2, 30), 1, 奖品);
    槽()._灵石 = 5;
    c.游戏结束(1);
    EXPECT_EQ(报.结果, std::vector<int32_t>{1});
    EXPECT_EQ(槽().灵石(), 5 + 30);
    engine::Node* b = 横幅(*页节点);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->at("战果标题").get<engine::Text>()->plain_text(), "胜利");
    EXPECT_EQ(b->at("战果内容").get<engine::Text>()->plain_text(), "获得灵石30\n获得青锋剑");
    // The fixture's page is never shown (its timers do not run): the time on screen on a shown node.
    engine::Node& 页在 = d.scene().root().create_child("页");
    显示战果(页在, 战果文字(1, 30, nullptr, {}));
    d.seconds(战果停留秒 - 0.2f);
    EXPECT_NE(横幅(页在), nullptr);
    d.seconds(0.4f);
    EXPECT_EQ(横幅(页在), nullptr);
}

TEST_F(战斗夹具, 点一下横幅就走) {
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 1, 1, 0, 2, 30));
    c.游戏结束(0);
    engine::Node* b = 横幅(*页节点);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->at("战果标题").get<engine::Text>()->plain_text(), "败北");
    EXPECT_TRUE(b->get<engine::Button>()->press());
    EXPECT_EQ(横幅(*页节点), nullptr);
}

// A fallen ally leaves a greyed mark with its name in its cell. The mark catches no pointer, is no
// unit and no button: a unit dragged over it lands in the cell, the nearest-enemy choice passes over
// the fallen, and a click there opens nothing.
TEST_F(战斗夹具, 倒下留下灰色标记_不是目标也不挡拖放) {
    auto 父 = 造("父亲", 50, 5, 1, 1);
    主->亲人列表 = {父};
    资源.随机.push(0);
    auto 敌 = 造("恶霸", 50, 5, 1, 2);
    auto& c = 开战(敌);
    const std::string 格 = "队伍1/" + std::to_string(父->位置);
    战斗行动 致命;
    致命.出手方 = 敌;
    致命.目标 = 父;
    致命.数值 = 1000;
    c.规则().命中(致命);
    c.扣血(致命);
    d.frames(1);
    ASSERT_TRUE(z);  // the battle goes on
    EXPECT_EQ(c.对象.at(父).get(), nullptr);
    ASSERT_NE(d.find_visible(格 + "/阵亡标记"), nullptr);
    EXPECT_EQ(d.text(格 + "/阵亡标记/名称"), "父亲");
    engine::Node& 标记 = *d.find_visible(格 + "/阵亡标记");
    EXPECT_EQ(标记.get<engine::Button>(), nullptr);
    EXPECT_EQ(标记.get<拖拽>(), nullptr);
    EXPECT_EQ(d.scene().raycast(标记.world_rect().center()), c.格子[1][父->位置].get());
    EXPECT_EQ(c.选择最近敌人(父->位置, 1), 主);

    d.drag("队伍1/0/单位", 格 + "/阵亡标记");
    EXPECT_EQ(主->位置, 父->位置);
    EXPECT_EQ(c.对象.at(主)->parent(), c.格子[1][父->位置].get());
    EXPECT_EQ(c.对象.at(主)->sibling_index(), 标记.sibling_index() + 1);  // drawn over the mark
}

// A flee that fails says so while the turn runs.
TEST_F(战斗夹具, 逃跑失败说出来) {
    槽().坐骑 = {"毛驴", 0.1f};
    资源.随机.push(0);
    开战(造("恶霸", 50, 1, 1, 2));
    资源.随机.push(0.5f);
    d.tap("0");
    EXPECT_TRUE(z);
    EXPECT_EQ(d.text("状态"), "逃跑失败，交战中……");
}
