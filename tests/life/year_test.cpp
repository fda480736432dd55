// The year step: ageing, breakthroughs, healing and retirement of companions, and their notices.
#include "tests/life/life_fixture.hpp"

#include "engine/button.hpp"

namespace {

std::shared_ptr<角色> 同伴(std::string 名称, int32_t 关系1, int32_t 关系2, int32_t 年龄, int32_t 年龄上限) {
    auto c = std::make_shared<角色>();
    c->名称 = std::move(名称);
    c->关系1 = 关系1;
    c->关系2 = 关系2;
    c->境界 = 掷境界(资源脚本::单例(), 0);  // the fixture's realm 0 rolls 血量 50 and 年龄 0 here
    c->_血量上限 = 50;
    c->_血量 = 10;
    c->_灵力上限 = 10;
    c->_年龄 = 年龄;
    c->_年龄上限 = 年龄上限;
    return c;
}

}  // namespace

struct 年岁测试 : 主页测试 {
    年岁测试() { 主->_年龄 = 40; }
    void 过年() {
        d.tap("下一年");
        d.settle();
    }
};

TEST_F(年岁测试, 寿数到头的同伴先告别再离开) {
    打开();
    // Ages after the step: 60 of 60 (alive), 61 of 60 (first year past), 62 of 60 (gone).
    auto 友在 = 同伴("友甲", 2, 3, 59, 60);
    auto 友过 = 同伴("友乙", 2, 3, 60, 60);
    auto 友久 = 同伴("友丙", 2, 3, 61, 60);
    auto 亲在 = 同伴("亲甲", 1, 0, 59, 60);
    auto 亲久 = 同伴("亲乙", 1, 1, 61, 60);
    auto 侣 = 同伴("侣", 3, 4, 61, 60);
    主->好友列表 = {友在, 友过, 友久};
    主->亲人列表 = {亲在, 亲久};
    主->道侣 = 侣;
    // Breakthrough draws: protagonist, friends from the last, relatives from the last, partner; then
    // the roll at 41: new friend, one willing draw, the encounters.
    const int 遭遇 = static_cast<int>(落空到(*资源, *槽, "无事发生").size());
    随机.浮点次数 = 0;
    过年();
    EXPECT_EQ(随机.浮点次数, 1 + 3 + 2 + 1 + 2 + 遭遇);
    // 15 % of the maximum 100: a friend heals once, a relative twice.
    EXPECT_EQ(友在->_血量, 25);
    EXPECT_EQ(亲在->_血量, 40);
    EXPECT_EQ(主->好友列表, (std::vector<std::shared_ptr<角色>>{友在, 友过}));
    EXPECT_EQ(主->亲人列表, std::vector<std::shared_ptr<角色>>{亲在});
    EXPECT_FALSE(主->道侣);
    const auto 事 = 相关();
    EXPECT_NE(std::find(事.begin(), 事.end(), "友乙(好友)寿终已故,节哀!"), 事.end());
    EXPECT_EQ(std::count_if(事.begin(), 事.end(),
                            [](const auto& s) { return s.find("寿终已故") != std::string::npos; }),
              1);

    // Without a life extension the departed friend is gone a year later, with no second notice.
    过年();
    EXPECT_EQ(std::count(主->好友列表.begin(), 主->好友列表.end(), 友过), 0);
    const auto 事2 = 相关();
    EXPECT_EQ(std::count_if(事2.begin(), 事2.end(),
                            [](const auto& s) { return s.find("寿终已故") != std::string::npos; }),
              3);  // 友甲 and 亲甲 are now one year past
}

TEST_F(年岁测试, 寿终告示的复活按钮请求延寿而奖励落在那一位) {
    打开();
    auto 友 = 同伴("友乙", 2, 3, 60, 60);
    主->好友列表 = {友};
    过年();
    auto* 列 = 页->node().find_descendant("相关列表");
    engine::Node* 告示 = nullptr;
    for (auto* 行 : 列->children())
        if (行->get<engine::Text>()->plain_text() == "友乙(好友)寿终已故,节哀!") 告示 = 行;
    ASSERT_TRUE(告示);
    auto& 按钮 = 告示->at("复活按钮");
    EXPECT_TRUE(按钮.active_self());
    // The reward handler applies to whom the notice's button named.
    页->广告奖励角色 = 友;
    页->广告奖励按钮 = 按钮;
    const int32_t 前 = 友->_年龄上限;
    事件脚本::单例().触发事件("广告4播放完毕");
    d.settle();
    EXPECT_EQ(友->_年龄上限, 前 + 友->境界->年龄 + 100);
    EXPECT_FALSE(按钮.active_self());
    EXPECT_EQ(相关().back(), "友乙(好友)成功延寿百年");
    EXPECT_FALSE(友->寿命嘎());
}

TEST_F(年岁测试, 阵亡告示与救回) {
    打开();
    auto 侣 = 同伴("阿梅", 3, 4, 20, 60);
    主->道侣 = 侣;
    事件脚本::单例().触发事件("阵亡", 侣);
    d.settle();
    EXPECT_EQ(相关().back(), "阿梅(妻子)阵亡,节哀!");
    页->广告奖励角色 = 侣;
    页->广告奖励按钮 = 页->node().find_descendant("相关列表")->children().back()->at("复活按钮");
    侣->_血量 = 0;
    事件脚本::单例().触发事件("广告3播放完毕");
    d.settle();
    EXPECT_EQ(侣->_血量, 侣->血量上限());
    EXPECT_EQ(相关().back(), "阿梅(妻子)被救了回来");
    EXPECT_FALSE(页->广告奖励按钮->active_self());
}

struct 突破例 {
    int32_t 天赋;
    int32_t 境界;
    float u;
    int32_t 之后;
};

TEST_F(年岁测试, 突破的算术) {
    打开();
    for (const auto& c : std::vector<突破例>{
             {1, 0, 0.5f, 1},  // D = 2: chance 1/2, one realm
             {1, 0, 0.51f, 0},
             {3, 0, 0.5f, 2},  // B = 1, R = 1: chance 1/2, two realms
             {3, 0, 0.51f, 0},
             {4, 0, 1.0f, 2},                       // exactly 2·D: two realms, whatever the draw
             {8 * 4 * 4, 3, 1.0f, 7},               // 4·D at level 4: four realms
             {10 * 2 * 86 * 86 + 1, 85, 0.0f, 90},  // 85 + 10 + 1 stops at 90
         }) {
        SCOPED_TRACE(testing::Message() << c.天赋 << " at " << c.境界 << " u " << c.u);
        主->境界索引 = c.境界;
        主->境界 = 掷境界(资源脚本::单例(), c.境界);
        主->_天赋 = c.天赋;
        主->_年龄 = 40;
        随机.排({c.u});
        过年();
        EXPECT_EQ(主->境界索引, c.之后);
        EXPECT_EQ(主->境界->索引, c.之后);
        if (c.之后 != c.境界) {
            EXPECT_TRUE(相关有("李青(玩家)突破到境界" + std::to_string(c.之后)));
            EXPECT_EQ(主->血量(), 主->血量上限());
        }
        EXPECT_EQ(页->节点("飞升面板").active_self(), c.之后 == 90);
        页->点击("飞升2");
    }
}

TEST_F(年岁测试, 同伴突破不开飞升而主角在90再突破重新掷境界) {
    打开();
    auto 友 = 同伴("友甲", 2, 3, 20, 100);
    友->境界索引 = 89;
    友->境界 = 掷境界(资源脚本::单例(), 89);
    友->_天赋 = 2 * 90 * 90;  // exactly D: chance 1
    主->好友列表 = {友};
    随机.排({1, 0.0f});
    过年();
    EXPECT_EQ(友->境界索引, 90);
    EXPECT_FALSE(页->节点("飞升面板").active_self());
    EXPECT_TRUE(相关有("友甲(好友)突破到境界90"));

    主->境界索引 = 90;
    主->境界 = 掷境界(资源脚本::单例(), 90);
    auto 旧 = 主->境界;
    主->_天赋 = 1;
    随机.排({0.0f});
    过年();
    EXPECT_EQ(主->境界索引, 90);
    EXPECT_NE(主->境界, 旧);
    EXPECT_TRUE(页->节点("飞升面板").active_self());
}

TEST_F(年岁测试, 宠物不长岁数) {
    打开();
    auto 宠 = 同伴("灵狐", 4, 6, 3, 60);
    主->宠物列表 = {宠};
    过年();
    EXPECT_EQ(宠->_年龄, 3);
    EXPECT_EQ(宠->_血量, 10);
}
