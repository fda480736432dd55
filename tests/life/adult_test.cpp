// Adult years: the chain from old age to the quiet year, with the draws that decide each branch.
#include "tests/life/life_fixture.hpp"

#include "model/random_helpers.hpp"

namespace {

// A companion that is alive and well, of the given sex and relation.
std::shared_ptr<角色> 同伴(std::string 名称, int32_t 性别, int32_t 关系1, int32_t 关系2) {
    auto c = std::make_shared<角色>();
    c->名称 = std::move(名称);
    c->性别 = 性别;
    c->关系1 = 关系1;
    c->关系2 = 关系2;
    c->境界 = 掷境界(资源脚本::单例(), 0);
    c->_血量上限 = 100;
    c->_血量 = 100;
    c->_灵力上限 = 10;
    c->_年龄 = 20;
    c->_年龄上限 = 100;
    return c;
}

// The draws of an adult year before the encounters: new friend, then willing at 30 or less (two).
const std::initializer_list<float> 无关系事件{1, 1, 1};

struct 奇遇例 {
    std::string 行;           // the chain's row; the encounters before it fail their draws
    std::vector<float> 浮点;  // the row's own draws
    std::string 事件;
    std::vector<std::string> 按钮;
    std::vector<std::string> 身边事;
    bool 战斗 = false;
};

}  // namespace

struct 成年测试 : 主页测试 {
    成年测试() { 主->_年龄 = 20; }
    std::string 路人() {
        // Names made from the lowest draws are all the same: that of any stranger here.
        return 随机名字();
    }
};

TEST_F(成年测试, 奇遇链按顺序取第一件发生的事) {
    打开();
    const std::string 名 = 路人();
    const std::vector<奇遇例> 例{
        {"偶得宝物", {0.5f}, "偶然获得一个木剑(下品法器)", {"下一年"}, {"获得木剑(下品法器)"}},
        {"驯服宠物", {0.5f}, "您获得了一只宠物灵狐（境界0）", {"下一年"}, {"获得一只宠物灵狐(境界0)"}},
        {"学功法机会",
         {0.5f},
         "有一个花费3年学习功法功法次品功法（次品功法）的机会,是否学习",
         {"放弃", "学习"},
         {"有一个花费3年学习功法功法次品功法（次品功法）的机会,是否学习"}},
        {"商人路过", {0.05f}, "一位载满稀有宝物的商人路过", {"下一年", "看看货"}, {"要不要交易？"}},
        {"遭人挑衅", {0.1f, 1}, "您遭到了" + 名 + "（境界0）的霸凌", {"忍气吞声", "奋起反抗"}, {"你决定？"}},
        {"遇刺", {0.05f}, "你遭到了" + 名 + "（境界0）的攻击", {"下一年"}, {}, true},
        {"发现野兽",
         {0.5f},
         "发现了一群灵狐（境界0）",
         {"无视", "狩猎"},
         {"发现了一群灵狐（境界0）,你选择？"}},
        {"野兽袭击", {0.5f}, "您遭到了一群灵狐（境界0）的攻击", {"下一年"}, {}, true},
        {"稀有灵兽护宝",
         {0.05f},
         "附近发现一只非常稀有的(灵狐)(境界0),守护着一件宝物",
         {"无视", "狩猎"},
         {"附近发现一只非常稀有的(灵狐)(境界0),守护着一件宝物,你选择？"}},
        {"修士走火入魔",
         {0.05f},
         "附近有一位（境界0）修士修炼功法次品功法（次品功法）走火入魔，四处攻击他人",
         {"躲远点", "挑战他"},
         {}},
        {"无事发生", {}, "无事发生", {"下一年"}, {}},
    };
    for (const auto& c : 例) {
        SCOPED_TRACE(c.事件);
        主->宠物列表.clear();
        随机.排(无关系事件);
        随机.排(落空到(*资源, *槽, c.行));
        随机.排(c.浮点);
        const auto 身边事前 = 相关().size();
        主->_年龄 = 20;
        主->宠物列表.clear();
        掷(20);
        if (c.战斗) {
            // The battle panel is up over the page, the year has no buttons until it ends; a flee
            // (always, on this mount) ends it with "下一年".
            ASSERT_TRUE(资源->面板字典.contains("战斗"));
            EXPECT_TRUE(按钮().empty());
            槽->坐骑 = {"仙鹤", 1.0f};
            资源->面板字典.at("战斗")->点击("0");
            d.settle();
            EXPECT_FALSE(资源->面板字典.contains("战斗"));
        }
        EXPECT_EQ(末行(), "20岁：" + c.事件);
        EXPECT_EQ(按钮(), c.按钮);
        auto 新 = 相关();
        EXPECT_EQ(std::vector<std::string>(新.begin() + static_cast<std::ptrdiff_t>(身边事前), 新.end()),
                  c.身边事);
        EXPECT_TRUE(随机.浮点.empty());
    }
}

// The limits of the tamed pet (at most 9 pets before it) and of the study offer (at most 4 techniques):
// the pet test draws only below the limit, the study test always draws.
TEST_F(成年测试, 宠物与功法的上限) {
    打开();
    const std::string 学 = "20岁：有一个花费3年学习功法功法次品功法（次品功法）的机会,是否学习";
    struct 例 {
        size_t 宠物, 功法;
        std::string 行;  // the row whose draw passes (0.5), the encounters before it failing
        std::string 末行;
    };
    for (const auto& c : std::vector<例>{
             {9, 0, "驯服宠物", "20岁：您获得了一只宠物灵狐（境界0）"},
             {10, 0, "学功法机会", 学},  // no taming draw: the 0.5 is the study offer's
             {0, 4, "学功法机会", 学},
             {0, 5, "学功法机会", "20岁：无事发生"},
         }) {
        SCOPED_TRACE(testing::Message() << c.宠物 << " pets, " << c.功法 << " techniques");
        主->宠物列表.clear();
        for (size_t i = 0; i < c.宠物; ++i) 主->宠物列表.push_back(同伴("宠", 0, 4, 6));
        主->功法背包.clear();
        for (size_t i = 0; i < c.功法; ++i)
            主->功法背包.push_back(造道具(7, 4, "功法", "旧功法", "次品功法", 20));
        随机.排(无关系事件);
        随机.排(落空到(*资源, *槽, c.行));
        随机.排({0.5f});
        if (c.末行 == "20岁：无事发生") 随机.排(落空到(*资源, *槽, "无事发生", c.行));  // the full bag
        掷(20);
        EXPECT_EQ(末行(), c.末行);
        EXPECT_TRUE(随机.浮点.empty());
    }
}

TEST_F(成年测试, 挑衅的对象按r与家人好友道侣的状况) {
    打开();
    const std::string 名 = 路人();
    auto 父 = 同伴("父", 1, 1, 0);
    auto 母 = 同伴("母", 2, 1, 1);
    auto 友 = 同伴("友", 1, 2, 3);
    auto 侣 = 同伴("侣", 2, 3, 4);
    struct 例 {
        float r;
        bool 父在, 母在, 友在, 侣在, 侣伤;
        std::string 后;
    };
    for (const auto& c : std::vector<例>{
             {0.15f, false, true, true, true, false, "）侮辱了您的家人"},
             {0.15f, false, false, true, true, false, "）欺负了您的好友"},
             {0.05f, true, false, false, false, false, "）侮辱了您的家人"},
             {0.5f, false, false, true, true, false, "）骚扰您的另一半"},
             {0.5f, false, false, false, true, true, ""},
             {0.7f, true, true, true, true, false, ""},
         }) {
        SCOPED_TRACE(c.r);
        父->_血量 = c.父在 ? 100 : 0;
        母->_血量 = c.母在 ? 100 : 0;
        友->_年龄 = c.友在 ? 20 : 200;
        侣->_血量 = c.侣伤 ? 0 : 100;
        主->亲人列表 = {父, 母};
        主->好友列表 = {友};
        主->道侣 = c.侣在 ? 侣 : nullptr;
        // With a partner: one proposal draw and no willing draws; without: the two willing draws.
        随机.排({1});
        if (主->道侣)
            随机.排({1});
        else
            随机.排({1, 1});
        随机.排(落空到(*资源, *槽, "遭人挑衅"));
        随机.排({0.1f, 1, c.r});  // the offender's name takes one float before r
        掷(20);
        EXPECT_EQ(末行(), c.后.empty() ? "20岁：您遭到了" + 名 + "（境界0）的霸凌"
                                       : "20岁：" + 名 + "（境界0" + c.后);
        EXPECT_TRUE(随机.浮点.empty());
    }
}

TEST_F(成年测试, 挑衅忍让与反抗) {
    打开();
    随机.排(无关系事件);
    随机.排(落空到(*资源, *槽, "遭人挑衅"));
    随机.排({0.1f, 1});
    掷(20);
    const auto 行 = 末行();
    d.tap("忍气吞声");
    d.settle();
    const auto 日 = 日志();
    EXPECT_EQ(日[日.size() - 2], 行 + ",你选择忍气吞声");
    EXPECT_EQ(末行(), "21岁：无事发生");
    EXPECT_EQ(相关().back(), "你选择忍气吞声");
}

TEST_F(成年测试, 老年只问续命) {
    打开();
    主->_年龄 = 主->年龄上限() + 1;
    掷(主->_年龄);
    EXPECT_EQ(末行(), std::to_string(主->_年龄) + "岁：你的寿命已不足");
    EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧", "广告延寿"}));
    EXPECT_EQ(相关().back(), "你年纪到了,是否续命？");

    // The paid extension adds the realm's years and a hundred, and leaves the offer standing beside "下一年".
    const int32_t 前 = 主->_年龄上限;
    事件脚本::单例().触发事件("延寿奖励");
    d.settle();
    EXPECT_EQ(主->_年龄上限, 前 + 主->境界->年龄 + 100);
    EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧", "广告延寿", "下一年"}));
    EXPECT_EQ(相关().back(), "你成功延寿百年");
    d.tap("结束吧");
    d.settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
}

TEST_F(成年测试, 功法学习的状态机) {
    打开();
    const auto 次品 = 资源->道具[6];
    随机.排(无关系事件);
    随机.排(落空到(*资源, *槽, "学功法机会"));
    随机.排({0.5f});
    掷(20);
    d.tap("学习");
    d.settle();
    EXPECT_EQ(日志()[日志().size() - 2], "20岁：你决定花费3年时间,学习功法次品功法(次品功法)");
    EXPECT_EQ(主->正在学习功法, 次品);
    // The year already passed: three years of study, then the technique is learnt.
    EXPECT_EQ(末行(), "21岁：日复一日勤学苦练");
    for (int 岁 : {22, 23}) {
        d.tap("下一年");
        d.settle();
        EXPECT_EQ(末行(), std::to_string(岁) + "岁：日复一日勤学苦练");
    }
    EXPECT_EQ(主->学习功法倒计时, 0);
    d.tap("下一年");
    d.settle();
    EXPECT_EQ(末行(), "24岁：学会了功法功法次品功法（次品功法）");
    EXPECT_EQ(主->功法, 次品);
    EXPECT_FALSE(主->正在学习功法);
    EXPECT_EQ(主->学习功法倒计时, -1);
    ASSERT_EQ(主->功法背包.size(), 2u);
    EXPECT_NE(主->功法背包[0], 次品);  // the copy of the gain sequence
    EXPECT_EQ(主->功法背包[1], 次品);  // and the record itself, which is never offered again

    随机.排({1, 1});  // age 24: friend, one willing draw (30 or less), second one too
    随机.排({1});
    随机.排(落空到(*资源, *槽, "学功法机会"));
    随机.排({0.5f});
    掷(24);
    EXPECT_EQ(末行(), "24岁：有一个花费3年学习功法功法下品功法（下品功法）的机会,是否学习");
    d.tap("放弃");
    d.settle();
    EXPECT_EQ(日志()[日志().size() - 2],
              "24岁：有一个花费3年学习功法功法下品功法（下品功法）的机会,你放弃了");
    EXPECT_EQ(末行(), "25岁：无事发生");
}

TEST_F(成年测试, 新朋友看年龄与在世好友数) {
    打开();
    随机.排({0.2f});
    掷(30);
    ASSERT_EQ(主->好友列表.size(), 1u);
    const auto& 友 = *主->好友列表[0];
    EXPECT_EQ(末行(), "30岁：您结交了一个新朋友" + 友.名称 + "（" + 友.境界->名称 + "）");
    EXPECT_EQ(相关().back(), "结识了" + 友.名称 + "(好友)");

    随机.排({0.2f});  // at 31 the chance is 0.05
    掷(31);
    EXPECT_EQ(主->好友列表.size(), 1u);

    // Fifteen living friends: no draw for a new one; the fallen do not count.
    主->好友列表.clear();
    for (int i = 0; i < 15; ++i) 主->好友列表.push_back(同伴("友", 1, 2, 3));
    const int 前 = 随机.浮点次数;
    掷(50);
    const int 十五人 = 随机.浮点次数 - 前;
    主->好友列表[0]->_血量 = 0;
    const int 前2 = 随机.浮点次数;
    掷(50);
    EXPECT_EQ(随机.浮点次数 - 前2, 十五人 + 1);
}

TEST_F(成年测试, 求婚与成亲) {
    打开();
    auto 她 = 同伴("小梅", 2, 2, 3);
    auto 他 = 同伴("阿福", 1, 2, 3);
    主->好友列表 = {他, 她};
    随机.排({1, 0.2f});  // no new friend; willing at the first draw
    掷(20);
    EXPECT_EQ(末行(), "20岁：你的好友向你求婚");
    EXPECT_EQ(相关().back(), "小梅(女)(境界0)向你求婚,是否同意");
    EXPECT_EQ(按钮(), (std::vector<std::string>{"拒绝", "同意"}));
    d.tap("同意");
    d.settle();
    EXPECT_EQ(日志()[日志().size() - 2], "20岁：你的好友向你求婚你同意了");
    EXPECT_EQ(主->道侣, 她);
    EXPECT_EQ(她->关系2, 4);
    EXPECT_EQ(主->好友列表, std::vector<std::shared_ptr<角色>>{他});
    auto 事 = 相关();
    EXPECT_NE(std::find(事.begin(), 事.end(), "小梅(女)(境界0)向你求婚,你同意了"), 事.end());
    EXPECT_NE(std::find(事.begin(), 事.end(), "你与小梅(女)(境界0)喜结连理"), 事.end());

    // Married: only the 0.02 draw can bring a proposal, and accepting it divorces the partner.
    auto 她2 = 同伴("小兰", 0, 2, 3);
    主->好友列表 = {她2};
    随机.排({1, 0.02f});
    掷(21);
    EXPECT_EQ(末行(), "21岁：你的好友向你求婚,但你已经有了爱人");
    d.tap("同意");
    d.settle();
    EXPECT_EQ(日志()[日志().size() - 2], "21岁：你的好友向你求婚,但你已经有了爱人你同意了并且与爱人离婚");
    EXPECT_EQ(主->道侣, 她2);
    EXPECT_EQ(她2->关系2, 4);  // sex 0 with a husband: a wife
    EXPECT_EQ(主->好友列表, std::vector<std::shared_ptr<角色>>{她});
    事 = 相关();
    EXPECT_NE(std::find(事.begin(), 事.end(), "小梅与你断绝关系"), 事.end());
}

TEST_F(成年测试, 拒绝求婚与同性好友) {
    打开();
    auto 她 = 同伴("小梅", 2, 2, 3);
    主->好友列表 = {她};
    随机.排({1, 1, 0.1f});  // the second willing draw at 30 or less
    掷(25);
    d.tap("拒绝");
    d.settle();
    EXPECT_EQ(日志()[日志().size() - 2], "25岁：你的好友向你求婚你选择了拒绝");
    EXPECT_EQ(相关().back().rfind("小梅向你求婚,你拒绝了", 0), 0u);
    EXPECT_FALSE(主->道侣);

    // Friends of the protagonist's own sex never propose, but the draws are still made.
    她->性别 = 1;
    随机.排({1, 0.2f});
    随机.排(落空到(*资源, *槽, "无事发生"));
    掷(30);
    EXPECT_EQ(末行(), "30岁：无事发生");
    EXPECT_TRUE(随机.浮点.empty());
}
