// A life's strongest enemy: the higher realm wins, then the higher 战力; the first win is no better
// than any other. A life's counts at its save points, and the figures across lives, each life once.
#include "model/life_record.hpp"

#include <gtest/gtest.h>

#include <map>

#include "model/character.hpp"
#include "model/player.hpp"

namespace {
敌手 敌(const char* 名, int32_t 境界索引, int32_t 战力, int32_t 年龄 = 20) {
    return {名, "境界" + std::to_string(境界索引), 境界索引, 战力, 年龄};
}
}  // namespace

TEST(最强敌手, 境界高者强_同境界比战力_相等不换) {
    struct 例 {
        敌手 a, b;
        bool a强;
    };
    const 例 表[] = {
        {敌("甲", 3, 10), 敌("乙", 2, 900), true},  // realm before figures
        {敌("甲", 2, 900), 敌("乙", 3, 10), false},
        {敌("甲", 3, 11), 敌("乙", 3, 10), true},   // same realm: the figures
        {敌("甲", 3, 10), 敌("乙", 3, 10), false},  // a tie keeps the one beaten first
        {敌("甲", 0, 0), 敌手{}, true},             // anyone beats none
        {敌手{}, 敌("乙", 0, 0), false},
    };
    for (const auto& e : 表) EXPECT_EQ(强于(e.a, e.b), e.a强) << e.a.名称 << " / " << e.b.名称;
}

TEST(最强敌手, 一生所败之敌中留最强者_不是第一个) {
    人生经历 经;
    经.击败(敌("村霸", 1, 50, 9));
    经.击败(敌("王二麻子", 9, 300, 35));
    经.击败(敌("野狼", 9, 120, 40));
    EXPECT_EQ(经.最强敌手.名称, "王二麻子");
    EXPECT_EQ(经.最强敌手.年龄, 35);
    EXPECT_EQ(最强敌手里程碑(经.最强敌手).文字, "平生最强一战：击败境界9的王二麻子");
}

TEST(最强敌手, 战力是四项之和_含境界加成) {
    角色 z;
    z.名称 = "王二麻子";
    z.境界索引 = 9;
    z.境界 = std::make_shared<境界>();
    z.境界->名称 = "炼气九层";
    z._血量上限 = 100;
    z._灵力上限 = 20;
    z._攻击 = 7;
    z._防御 = 3;
    z.境界->血量 = 50;
    z.境界->灵力 = 10;
    z.境界->攻击力 = 5;
    z.境界->防御力 = 2;
    const 敌手 e = 记下敌手(z, 35);
    EXPECT_EQ(e.境界, "炼气九层");
    EXPECT_EQ(e.境界索引, 9);
    EXPECT_EQ(e.战力, 150 + 30 + 12 + 5);
    EXPECT_EQ(e.年龄, 35);
}

// --- a life's counts and the figures across lives ---------------------------------------------------

namespace {
往生记录 一世(int64_t 编号, int32_t 年龄, const char* 结局, const char* 境界, int32_t 胜) {
    往生记录 r;
    r.编号 = 编号;
    r.年龄 = 年龄;
    r.结局 = 结局;
    r.最高境界 = 境界;
    r.胜 = 胜;
    r.计数.事件 = {{"无事发生", 年龄 / 2}};
    return r;
}
}  // namespace

TEST(往生累计, 每世只算一次_再终时换掉此世先前所记) {
    往生录 录;
    录.记下(一世(1, 80, "寿终", "筑基二重", 3));
    录.记下(一世(2, 30, "战死", "", 1));
    // Life 2 goes on from the start of its last year and ends again, later and higher.
    录.记下(一世(2, 61, "寿终", "金丹一层", 4));
    EXPECT_EQ(录.人生总数, 2);
    EXPECT_EQ(录.累计.年数, 80 + 61);
    EXPECT_EQ(录.累计.胜, 3 + 4);
    EXPECT_EQ(录.累计.结局, (计次表{{"寿终", 2}, {"战死", 0}}));
    EXPECT_EQ(录.累计.境界, (计次表{{"筑基", 1}, {"金丹", 1}, {"凡人", 0}}));
    EXPECT_EQ(录.累计.事件, (计次表{{"无事发生", 40 + 30}}));
    // Made again from the records, the figures are the same.
    往生累计 增 = 录.累计;
    录.重算累计();
    EXPECT_EQ(录.累计.年数, 增.年数);
    EXPECT_EQ(录.累计.事件, 增.事件);
}

TEST(往生累计, 限额外去掉的记录归还其编号_累计仍算它们) {
    往生录 录;
    for (int64_t i = 1; i <= static_cast<int64_t>(往生录::上限) + 2; ++i) {
        const auto 去掉 = 录.记下(一世(i, i == 1 ? 500 : 10, "寿终", "炼气一层", 0));
        // The longest life (1) is kept; the oldest of the others goes.
        if (i <= static_cast<int64_t>(往生录::上限))
            EXPECT_TRUE(去掉.empty()) << i;
        else
            EXPECT_EQ(去掉, (std::vector<int64_t>{i - static_cast<int64_t>(往生录::上限) + 1})) << i;
    }
    EXPECT_EQ(录.累计.年数, 500 + 10 * static_cast<int64_t>(往生录::上限 + 1));
    EXPECT_NE(录.找(1), nullptr);
    EXPECT_EQ(录.找(2), nullptr);
}

TEST(人生计数, 存档点记下到过之地_一境最久_各项最多) {
    玩家 槽{空白构造};
    槽.角色 = std::make_shared<角色>();
    auto& z = *槽.角色;
    auto 地 = [](const char* 名) {
        auto p = std::make_shared<地点>();
        p->名称 = 名;
        return p;
    };
    struct 年 {
        int32_t 年龄, 境界;
        const char* 地;
        int64_t 灵石;
        std::size_t 好友;
    };
    // Realm 1 from 10 to 25 (15 years), realm 2 from 25 on; stones and friends rise and fall.
    const 年 各年[] = {{10, 1, "青牛村", 5, 1},
                       {20, 1, "落霞镇", 90, 3},
                       {25, 2, "青牛村", 40, 2},
                       {31, 2, "落霞镇", 10, 0}};
    人生计数 计;
    for (const auto& y : 各年) {
        z._年龄 = y.年龄;
        z.境界索引 = y.境界;
        槽.地点 = 地(y.地);
        槽._灵石 = y.灵石;
        z.好友列表.assign(y.好友, std::make_shared<角色>());
        计入存档点(计, 槽);
    }
    EXPECT_EQ(计.到过, (std::vector<std::string>{"青牛村", "落霞镇"}));
    EXPECT_EQ(计.一境最久, 15);
    EXPECT_EQ(计.本境界起, 25);
    EXPECT_EQ(计.灵石最多, 90);
    EXPECT_EQ(计.好友最多, 3);
    for (auto& f : z.好友列表) f.reset();
    z.好友列表.clear();
}

TEST(人生数值, 每个名字都在_未遇之事读作零_跨世之数来自往生录) {
    人生经历 经;
    经.胜 = 3;
    经.计数.逃 = 2;
    经.计数.事件 = {{"遇刺", 1}};
    往生录 录;
    录.记下(一世(1, 80, "飞升", "渡劫九重", 5));
    std::map<std::string, int64_t> 值;
    for (const auto& [名, 数] : 人生数值(经, 录, 1)) EXPECT_TRUE(值.emplace(名, 数).second) << 名 << " twice";
    const std::map<std::string, int64_t> 应有{
        {"胜", 3},        {"逃", 2},        {"事件:遇刺", 1},    {"事件:商人路过", 0},
        {"人生总数", 1},  {"飞升次数", 1},  {"累计年数", 80},    {"累计胜", 5},
        {"结局:飞升", 1}, {"境界:渡劫", 1}, {"最强敌手境界", -1}};
    for (const auto& [名, 数] : 应有) {
        ASSERT_TRUE(值.contains(名)) << 名;
        EXPECT_EQ(值.at(名), 数) << 名;
    }
}
