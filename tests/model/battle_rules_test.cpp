// The battle's rules on their own: tables as a plain value, a scripted random source, no scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/battle_rules.hpp"
#include "model/player.hpp"
#include "model/random.hpp"
#include "model/save_data.hpp"
#include "model/tables.hpp"

namespace {

using R = ScriptedRandom;

class 战局测试 : public ::testing::Test {
  protected:
    游戏表格 表;
    ScriptedRandom 随机;
    战场 场;
    std::shared_ptr<角色> 主;

    战局测试() {
        表.存档 = std::make_shared<存档数据>(5);
        auto 槽 = std::make_shared<玩家>(空白构造);
        主 = 造("主角", 100, 10, 0, 0);
        主->关系2 = 7;
        主->_年龄 = 20;
        槽->角色 = 主;
        表.存档->存档数组[0] = 槽;
        表.存档->当前存档索引 = 0;
    }

    战局 局() { return {表, 随机, 场}; }

    // 关系1: 0 the protagonist, 1 relative, 2 friend, 4 beast.
    static std::shared_ptr<角色> 造(std::string 名, int32_t 血, int32_t 攻, int32_t 防, int32_t 关系1 = 2) {
        auto r = std::make_shared<角色>();
        r->名称 = std::move(名);
        r->境界 = std::make_shared<境界>();
        r->_血量 = r->_血量上限 = 血;
        r->_灵力 = r->_灵力上限 = 20;
        r->_攻击 = 攻;
        r->_防御 = 防;
        r->_年龄上限 = 200;
        r->关系1 = 关系1;
        r->关系2 = 关系1 == 4 ? 6 : 关系1 == 1 ? 0 : 关系1 == 0 ? 7 : 3;
        return r;
    }

    static std::shared_ptr<道具> 物(int32_t 分类, std::string 名) {
        auto d = std::make_shared<道具>();
        d->分类索引 = 分类;
        d->名称 = std::move(名);
        return d;
    }

    // Puts the units in their cells as a battle's start does (no speech table: no draws).
    void 布阵(std::vector<std::shared_ptr<角色>> 敌, std::vector<std::shared_ptr<角色>> 我) {
        for (size_t k = 0; k < 敌.size(); ++k) 场.队伍[0][k] = 敌[k];
        for (size_t k = 0; k < 我.size(); ++k) 场.队伍[1][k] = 我[k];
        局().初始化队伍(0);
        局().初始化队伍(1);
    }

    // A turn as a text front end would print it.
    static std::vector<std::string> 战报(const std::vector<战斗行动>& 行动) {
        std::vector<std::string> 行;
        for (const auto& a : 行动) {
            std::string s = a.出手名称 + " " + a.招式;
            if (a.目标) s += " → " + a.目标名称;
            const bool 回复 = a.种类 == 行动种类::回血 || a.种类 == 行动种类::回灵;
            s += (回复 ? " +" : " −") + std::to_string(a.数值);
            if (a.落空) s += " 落空";
            if (a.倒下) s += " 倒下";
            行.push_back(s);
        }
        return 行;
    }
};

TEST(战斗伤害, 出手时定下伤害_不低于一) {
    struct 例 {
        int32_t sh, 防御, 伤害;
    };
    for (auto [sh, 防御, 伤害] : {例{10, 9, 1}, 例{10, 8, 2}, 例{10, 20, 1}, 例{10, 10, 1}, 例{12, 0, 12}})
        EXPECT_EQ(战局::计算伤害(sh, 防御), 伤害) << sh << " - " << 防御;
}

TEST_F(战局测试, 同样近的目标取队伍数组里靠前的) {
    auto 甲 = 造("甲", 10, 1, 1);
    auto 乙 = 造("乙", 10, 1, 1);
    auto 倒下 = 造("倒下", 0, 1, 1);
    场.队伍[0][0] = 甲;
    场.队伍[0][2] = 乙;
    场.队伍[0][3] = 倒下;
    甲->位置 = 2;  // dragged from cell 0 to 2
    乙->位置 = 0;  // from 2 to 0
    倒下->位置 = 1;
    EXPECT_EQ(局().选择最近敌人(1, 0), 甲);
    EXPECT_EQ(局().选择最近敌人(3, 0), 甲);
    EXPECT_EQ(局().选择最近敌人(0, 0), 乙);
}

TEST_F(战局测试, 电脑单位能付得起就用功法) {
    auto 人 = 造("人", 10, 1, 1);
    EXPECT_EQ(战局::判定角色操作(*人), 1);
    人->功法 = std::make_shared<道具>();
    人->功法->消耗 = 20;
    EXPECT_EQ(战局::判定角色操作(*人), 2);
    人->_灵力 = 19;
    EXPECT_EQ(战局::判定角色操作(*人), 1);
    auto 兽 = 造("兽", 10, 1, 1, 4);
    兽->功法 = 人->功法;
    EXPECT_EQ(战局::判定角色操作(*兽), 1);
}

TEST_F(战局测试, 一回合_敌方先出手_伤害出手时定下_武器按攻击磨损_防具按所造伤害磨损) {
    auto 剑 = 物(0, "铁剑");
    剑->攻击力 = 5;
    剑->耐久度 = 15;
    剑->攻击文字 = "剑气";
    auto 甲 = 物(1, "皮甲");
    甲->防御力 = 2;
    甲->耐久度 = 13;
    主->装备背包 = {剑, 甲};
    主->武器 = 剑;
    主->防具 = 甲;
    auto 敌 = 造("恶霸", 100, 6, 1);
    布阵({nullptr, 敌}, {主});

    auto [行动, 结果] = 局().回合(1, nullptr);
    EXPECT_EQ(结果, std::nullopt);
    EXPECT_EQ(战报(行动), (std::vector<std::string>{"恶霸 拳 → 主角 −4", "主角 剑气 → 恶霸 −14"}));
    EXPECT_EQ(行动[1].出手阵营, 1);
    EXPECT_EQ(行动[1].种类, 行动种类::普攻);
    EXPECT_EQ(敌->血量(), 86);
    EXPECT_EQ(主->血量(), 96);
    // The sword broke on the attack it still struck with; the armour by the 14 its wearer dealt.
    EXPECT_EQ(主->武器, nullptr);
    EXPECT_EQ(主->防具, nullptr);
    EXPECT_TRUE(主->装备背包.empty());
    EXPECT_TRUE(随机.draws().empty());  // a turn draws nothing
}

TEST_F(战局测试, 两击同一目标_第一击击倒_第二击落空) {
    auto 敌 = 造("小贼", 5, 1, 0);
    auto 远敌 = 造("远贼", 50, 1, 0);
    auto 父 = 造("父亲", 30, 7, 0, 1);
    主->_攻击 = 9;
    布阵({nullptr, 敌, nullptr, nullptr, nullptr, nullptr, 远敌}, {主, 父});

    auto 出手 = 局().出手(1, nullptr);
    ASSERT_EQ(出手.size(), 4u);
    EXPECT_EQ(出手[3].目标, 敌);
    EXPECT_EQ(敌->血量(), 5);  // nothing lands before 命中
    for (auto& a : 出手) 局().命中(a);
    EXPECT_EQ(战报(出手), (std::vector<std::string>{"小贼 拳 → 父亲 −1", "远贼 拳 → 父亲 −1",
                                                    "主角 拳 → 小贼 −9 倒下", "父亲 拳 → 小贼 −7 落空"}));
    EXPECT_EQ(场.双方人数, (std::array<int32_t, 2>{1, 2}));

    // The fallen one is passed over: the far one is next.
    EXPECT_EQ(局().选择最近敌人(1, 0), 远敌);
    局().命中(出手[3]);  // landing twice changes nothing
    EXPECT_EQ(场.双方人数[0], 1);
}

TEST_F(战局测试, 功法付灵力_丹药回复_投掷_逃跑看坐骑_失败不出手) {
    auto 功 = 物(7, "烈火掌");
    功->消耗 = 20;
    功->伤害 = 13;
    auto 敌 = 造("恶霸", 100, 1, 1);
    敌->功法 = 功;
    auto 兽 = 造("野狼", 100, 3, 0, 4);
    兽->功法 = 功;  // beasts never use one
    兽->攻击文字 = "撕咬";
    主->_血量 = 50;
    布阵({兽, 敌}, {主});

    auto 丹 = 物(3, "回春丹");
    丹->回血 = 30;
    auto 行动 = 局().回合(3, 丹).行动;
    EXPECT_EQ(战报(行动),
              (std::vector<std::string>{"野狼 撕咬 → 主角 −3", "恶霸 烈火掌 → 主角 −13", "主角 回春丹 +30"}));
    EXPECT_EQ(行动[1].消耗, 20);
    EXPECT_EQ(敌->灵力(), 0);
    EXPECT_EQ(主->血量(), 50 + 30 - 3 - 13);  // the heal comes first: it needs no flight

    auto 符 = 物(5, "雷符");
    符->道具品质 = "上品";
    符->伤害 = 40;
    EXPECT_EQ(战报(局().回合(3, 符).行动).back(), "主角 上品 → 野狼 −40");  // the beast stands nearest
    表.玩家()->坐骑 = {"马匹", 0.2f};
    随机.push(std::vector<R::Value>{0.2f, 0.21f});
    EXPECT_TRUE(局().逃跑成功());
    EXPECT_FALSE(局().逃跑成功());
    EXPECT_EQ(战报(局().回合(0, nullptr).行动).size(), 2u);  // a failed flee: the protagonist skips
}

TEST_F(战局测试, 结局_主角倒下先算_胜利计全部敌人价值_阵亡只报队友) {
    auto 敌 = 造("恶霸", 1, 1000, 0);
    敌->境界->价值 = 30;
    auto 兽 = 造("野狼", 0, 1, 0, 4);  // fallen before this battle: not counted, still paid for
    兽->境界->价值 = 20;
    auto 父 = 造("父亲", 1, 0, 0, 1);
    主->_攻击 = 1000;
    布阵({兽, 敌}, {主, nullptr, nullptr, nullptr, nullptr, 父});
    EXPECT_EQ(场.双方人数, (std::array<int32_t, 2>{1, 2}));

    EXPECT_EQ(局().回合(1, nullptr).结果, 0);  // both sides fell in one turn: lost
    EXPECT_EQ(场.双方人数, (std::array<int32_t, 2>{0, 1}));

    auto 败 = 局().游戏结束(0);
    EXPECT_EQ(败.灵石, 0);
    EXPECT_EQ(败.阵亡, std::vector<std::shared_ptr<角色>>{});  // the father was not hit
    主->_血量 = 1;
    父->_血量 = 0;
    EXPECT_EQ(局().判断游戏结果(), 1);
    auto 胜 = 局().游戏结束(1);
    EXPECT_EQ(胜.灵石, 50);
    EXPECT_EQ(胜.阵亡, std::vector<std::shared_ptr<角色>>{父});
    EXPECT_EQ(局().游戏结束(0).阵亡, std::vector<std::shared_ptr<角色>>{父});
}

TEST_F(战局测试, 入场的抽取顺序_敌人装备_队友_气泡) {
    auto 刀 = 物(0, "刀");
    auto 甲 = 物(1, "甲");
    auto 贵刀 = 物(0, "贵刀");
    贵刀->价值 = 100;
    表.道具 = {刀, 甲, 贵刀};
    表.发言.insert("敌人", {"把灵石交出来。", "站住！"});
    auto 敌 = 造("恶霸", 10, 1, 0);
    auto 友 = 造("友", 10, 1, 0);
    主->好友列表 = {友};
    随机.push(std::vector<R::Value>{2, 0, 0, 0.05f, 1});
    局().判断敌人参战人数(敌, 1);
    局().判断玩家方参战人数();
    auto 入场 = 局().初始化队伍(0);
    EXPECT_EQ(随机.draws(), (std::vector<R::Draw>{R::int_draw(0, 4), R::int_draw(0, 1), R::int_draw(0, 1),
                                                  R::float_draw(), R::int_draw(0, 2)}));
    EXPECT_EQ(敌->武器, 刀);  // of the value it can reach: the dear one is out of reach
    EXPECT_EQ(敌->防具, 甲);
    EXPECT_EQ(敌->功法, nullptr);
    EXPECT_EQ(敌->关系2, 8);
    EXPECT_EQ(场.队伍[0][1], 敌);
    EXPECT_EQ(场.队伍[1][1], 友);  // the friend's 5 % came up
    ASSERT_EQ(入场.size(), 1u);
    EXPECT_EQ(入场[0].格, 1);
    EXPECT_EQ(入场[0].发言, "站住！");
    EXPECT_EQ(随机.remaining(), 0u);
}

}  // namespace
