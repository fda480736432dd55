/*
 * Checks how a character reads its own figures and how new characters are rolled. The first half
 * builds characters by hand and compares the raw underscore fields with the accessors, which add
 * realm and equipment bonuses and clamp on reading. The second half queues scripted values,
 * generates a character and compares the recorded draws with an expected list. Values are consumed
 * in order, so a step that draws earlier, more often or with other bounds shows up here even if
 * the finished character looks plausible.
 */
#include "model/character.hpp"

#include <gtest/gtest.h>

#include "model/errors.hpp"
#include "model_fixture.hpp"

using R = ScriptedRandom;

namespace {

// Writes the raw fields directly, so out-of-range health such as -5 or 120 reaches the accessors
// unaltered. The realm is needed because the accessors for health, attack and defeat throw without
// one.
std::shared_ptr<角色> 带境界(int32_t 血量, int32_t 血量上限, int32_t 境界血量) {
    auto c = std::make_shared<角色>();
    c->境界 = std::make_shared<境界>();
    c->境界->血量 = 境界血量;
    c->_血量 = 血量;
    c->_血量上限 = 血量上限;
    return c;
}

}  // namespace

TEST(角色Test, CommonStartFillsTheNameTables) {
    角色 c;
    EXPECT_EQ(c.学习功法倒计时, -1);
    c.性别 = 2;
    c.出身 = 1;
    c.资质 = 0;
    c.关系1 = 4;
    c.关系2 = 8;
    EXPECT_EQ(c.性别名称(), "女");
    EXPECT_EQ(c.出身名称(), "豪门");
    EXPECT_EQ(c.资质名称(), "天资");
    EXPECT_EQ(c.关系1名称(), "宠物");
    EXPECT_EQ(c.关系2名称(), "敌人");
    // 8 is the last relation used here and 9 lies past the table. An index off either end,
    // including -1 below, must raise 规则错误 instead of reading outside the table.
    c.关系2 = 9;
    EXPECT_THROW(c.关系2名称(), 规则错误);
    c.性别 = -1;
    EXPECT_THROW(c.性别名称(), 规则错误);
}

TEST(角色Test, HealthIsCappedOnReadingOnly) {
    struct 情形 {
        int32_t 血量, 上限, 境界血量, 读血量, 读上限;
        bool 嘎;
    };
    // The cap is the stored maximum plus the realm's bonus, and reading clamps to 0..cap. So 120
    // with 80 + 20 reads 100, while a stored maximum of -20 plus 20 gives a cap of 0 and the
    // character counts as beaten despite its stored 50.
    for (auto [血量, 上限, 境界血量, 读血量, 读上限, 嘎] : {
             情形{-5, 100, 0, 0, 100, true},
             情形{120, 80, 20, 100, 100, false},
             情形{0, 80, 20, 0, 100, true},
             情形{1, 80, 20, 1, 100, false},
             情形{50, -20, 20, 0, 0, true},
         }) {
        auto c = 带境界(血量, 上限, 境界血量);
        EXPECT_EQ(c->血量(), 读血量);
        EXPECT_EQ(c->血量上限(), 读上限);
        EXPECT_EQ(c->打架嘎(), 嘎);
        // The clamp must not write back: the stored value keeps its excess or deficit after all
        // the reads above.
        EXPECT_EQ(c->_血量, 血量);
    }
}

TEST(角色Test, LifespanAttackAndDefenceAddRealmAndEquipment) {
    auto c = 带境界(10, 10, 0);
    c->_年龄 = 80;
    c->_年龄上限 = 70;
    c->境界->年龄 = 10;
    // The limit is 70 + 10 = 80 and the comparison is strict: the year that equals the limit is
    // still lived, 81 is past it.
    EXPECT_FALSE(c->寿命嘎());
    c->年龄(81);
    EXPECT_TRUE(c->寿命嘎());

    c->_攻击 = 3;
    c->境界->攻击力 = 4;
    EXPECT_EQ(c->攻击(), 7);
    c->武器 = std::make_shared<道具>();
    c->武器->攻击力 = 7;
    // 3 of its own, 4 from the realm and 7 from the weapon. The sum is formed on reading, so the
    // stored 3 stays as it was.
    EXPECT_EQ(c->攻击(), 14);
    EXPECT_EQ(c->_攻击, 3);

    c->_防御 = 1;
    c->境界->防御力 = 2;
    c->防具 = std::make_shared<道具>();
    c->防具->防御力 = 5;
    EXPECT_EQ(c->防御(), 8);

    c->_灵力 = 40;
    c->_灵力上限 = 30;
    c->境界->灵力 = 5;
    // The stored 40 exceeds the cap of 30 + 5, so it reads 35. The setter call below shows the
    // lower end: -1 reads as 0.
    EXPECT_EQ(c->灵力(), 35);
    c->灵力(-1);
    EXPECT_EQ(c->灵力(), 0);
}

TEST(角色Test, ReadingRealmBonusesWithoutARealmFails) {
    角色 c;
    EXPECT_THROW(c.血量(), 规则错误);
    EXPECT_THROW(c.攻击(), 规则错误);
    EXPECT_THROW(c.打架嘎(), 规则错误);
    // Talent is the exception among these readings: it takes nothing from the realm and so works
    // without one.
    EXPECT_EQ(c.天赋(), 0);
}

TEST(角色Test, FatherAndMotherAreTheFirstLivingOnes) {
    auto 主 = std::make_shared<角色>();
    auto 死父 = 带境界(-1, 10, 0);
    死父->关系2 = 0;
    auto 母 = 带境界(10, 10, 0);
    母->关系2 = 1;
    auto 继父 = 带境界(10, 10, 0);
    继父->关系2 = 0;
    // The dead father stands first on purpose: the search must pass over him and go on to the next
    // relative with 关系2 0.
    主->亲人列表 = {死父, 母, 继父};
    EXPECT_EQ(主->父亲(), 继父);
    EXPECT_EQ(主->母亲(), 母);
    继父->_年龄 = 100;  // past a lifespan of 10
    EXPECT_EQ(主->父亲(), nullptr);
}

TEST(角色Test, HealingAddsFifteenPercentToTheCappedValues) {
    auto c = 带境界(-3, 100, 0);
    c->境界->灵力 = 0;
    c->_灵力上限 = 33;
    c->_灵力 = 40;
    c->恢复血灵();
    // Healing starts from the clamped reading, not the stored -3: 0 + 15 % of 100 = 15. Starting
    // from the raw value would give 12.
    EXPECT_EQ(c->_血量, 15);
    EXPECT_EQ(c->_灵力, 33 + 4);  // floor(33 * 0.15) = 4, on top of the capped 33
    c->_血量 = 95;
    c->恢复血灵();
    // The sum is stored uncapped, 95 + 15 = 110, and only the reading brings it back to 100.
    EXPECT_EQ(c->_血量, 110);
    EXPECT_EQ(c->血量(), 100);
}

// ---- generation: the order and bounds of the draws ----

class 角色生成Test : public ::testing::Test {
  protected:
    测试资源 资源;
    // Queues one list per generation step. The lists must follow the order in which the model
    // draws, since a value goes to whichever draw comes next.
    void 脚本(std::initializer_list<std::vector<R::Value>> 段) {
        for (const auto& s : 段) 资源.随机.push(s);
    }
    static std::vector<R::Draw> 连接(std::initializer_list<std::vector<R::Draw>> 段) {
        std::vector<R::Draw> all;
        for (const auto& s : 段) all.insert(all.end(), s.begin(), s.end());
        return all;
    }
    // Base stats in order: health, spirit power, attack, lifespan. The upper bound is exclusive,
    // so (50, 101) can yield 100.
    static std::vector<R::Draw> 初始化抽取() {
        return {R::int_draw(50, 101), R::int_draw(25, 51), R::int_draw(2, 6), R::int_draw(60, 81)};
    }
    static std::vector<R::Draw> 名字抽取() {
        return {R::int_draw(0, 470), R::int_draw(0, 527), R::int_draw(0, 526),
                R::int_draw(0, 470), R::int_draw(0, 527), R::float_draw()};
    }
    static std::vector<R::Value> 名字值() { return {0, 0, 0, 0, 0, 0.0f}; }  // "赵震震"
};

TEST_F(角色生成Test, ProtagonistDrawsRealmOneTalentByOriginThenBaseStats) {
    struct 情形 {
        int32_t 出身;
        R::Draw 天赋抽取;
    };
    for (auto [出身, 天赋抽取] : {情形{0, R::int_draw(50, 201)}, 情形{1, R::int_draw(40, 61)},
                                  情形{2, R::int_draw(20, 41)}, 情形{7, R::int_draw(20, 41)}}) {
        // The record of draws grows across cases; without clearing it, the second case would be
        // compared with the draws of both.
        资源.随机.clear_draws();
        // The realm roll gives talent 20, health 9, spirit power 3, attack 2, defence 1 and age
        // 10. Its 20 is not what the protagonist keeps: talent comes from a separate draw by
        // origin.
        脚本({{20, 9, 3, 2, 1, 10}, {天赋抽取.low}, {100, 50, 5, 80}});
        角色 c;
        c.出身 = 出身;
        c.性别 = 1;
        c.生成主角(*资源.资源);
        EXPECT_EQ(资源.随机.draws(), 连接({境界抽取(), {天赋抽取}, 初始化抽取()})) << 出身;
        EXPECT_EQ(c.关系1, 0);
        EXPECT_EQ(c.关系2, 7);
        EXPECT_EQ(c.境界索引, 1);
        EXPECT_EQ(c.境界->名称, "境界1");
        EXPECT_EQ(c.天赋(), 天赋抽取.low);
        EXPECT_EQ(c._血量上限, 100);
        EXPECT_EQ(c._灵力上限, 50);
        EXPECT_EQ(c.血量(), c.血量上限());
        // 100 drawn plus the realm's 9. In the same way spirit power starts full at 50 + 3 and the
        // lifespan reads 80 + 10.
        EXPECT_EQ(c.血量上限(), 109);
        EXPECT_EQ(c._灵力, 53);
        EXPECT_EQ(c._攻击, 5);
        EXPECT_EQ(c._防御, 0);
        EXPECT_EQ(c._年龄上限, 80);
        EXPECT_EQ(c.年龄上限(), 90);
        EXPECT_EQ(c.性别, 1);
        EXPECT_EQ(资源.随机.remaining(), 0u);
    }
}

TEST_F(角色生成Test, ParentRealmKeyIsDrawnOneHigherByTheProtagonistsOrigin) {
    struct 情形 {
        int32_t 出身;
        R::Draw 键抽取;
        int32_t 值, 键;
    };
    for (auto [出身, 键抽取, 值, 键] :
         {情形{0, R::int_draw(21, 41), 40, 39}, 情形{0, R::int_draw(21, 41), 21, 20},
          情形{1, R::int_draw(11, 21), 11, 10}, 情形{2, R::int_draw(1, 11), 1, 0}}) {
        // The parent's range depends on the origin of the protagonist in the chosen slot, so the
        // slot must be set up before the parent is built.
        资源.选好存档(出身);
        资源.随机.clear_draws();
        脚本({名字值(), {35, 值}, {17, 5, 1, 0, 0, 0}, {50, 25, 2, 60}});
        角色 父(*资源.资源, 1, 1, 0);
        EXPECT_EQ(资源.随机.draws(),
                  连接({名字抽取(), {R::int_draw(15, 36), 键抽取}, 境界抽取(), 初始化抽取()}));
        EXPECT_EQ(父.名称, "赵震震");
        EXPECT_EQ(父._年龄, 35);
        EXPECT_EQ(父.境界索引, 键);
        EXPECT_EQ(父.境界->索引, 键);
        EXPECT_EQ(父.天赋(), 17);
        EXPECT_EQ(父.关系2名称(), "父亲");
        // Key 39 has level 40 and turns the sex to 0; the other keys stay below and keep the 1
        // passed in.
        EXPECT_EQ(父.性别, 父.境界->等级 >= 40 ? 0 : 1);
    }
}

TEST_F(角色生成Test, ARealmOfLevelFortyOrMoreMakesBothSexes) {
    资源.选好存档(0);
    脚本({名字值(), {20, 40}, 最低境界值(), {50, 25, 2, 60}});
    角色 母(*资源.资源, 2, 1, 1);  // key 39, 等级 40
    EXPECT_EQ(母.境界->等级, 40);
    EXPECT_EQ(母.性别, 0);
}

TEST_F(角色生成Test, FriendAgeAndRealmComeFromTheProtagonistAndThePlace) {
    // Lifespan reads 75: later friends are 5 to 25.
    auto 主 = 资源.选好存档(2, 65);
    主->境界->年龄 = 10;
    资源.随机.clear_draws();
    // Place 0 "0-50" admits keys 0..5: position 5 is key 5.
    脚本({名字值(), {25, 5}, 最低境界值(), {50, 25, 2, 60}});
    角色 友(*资源.资源, 1, 2, 3);
    EXPECT_EQ(资源.随机.draws(),
              连接({名字抽取(), {R::int_draw(5, 26), R::int_draw(0, 6)}, 境界抽取(), 初始化抽取()}));
    EXPECT_EQ(友._年龄, 25);
    EXPECT_EQ(友.境界索引, 5);
    EXPECT_EQ(友.天赋(), 10);
    EXPECT_EQ(友.关系1名称(), "好友");

    资源.随机.clear_draws();
    脚本({名字值(), {7, 0}, 最低境界值(), {50, 25, 2, 60}});
    角色 儿时(*资源.资源, 2, 2, 2);
    // Six name draws come first, so index 6 is the age. 关系2 2 narrows it to 5..7, whatever the
    // protagonist's lifespan.
    EXPECT_EQ(资源.随机.draws()[6], R::int_draw(5, 8));
    EXPECT_EQ(儿时._年龄, 7);
}

TEST_F(角色生成Test, AFriendBelowRealmFortyIsNeverOfBothSexes) {
    auto 主 = 资源.选好存档(2, 60);
    资源.资源->存档->存档数组[0]->地点 = 资源.资源->地点.at(1);  // "390-450": keys 39..45
    资源.资源->境界生成规则.at(39)->等级 = 39;  // below 40, so the base step keeps the drawn sex
    资源.随机.clear_draws();
    脚本({名字值(), {5, 0}, 最低境界值(), {2}, {50, 25, 2, 60}});
    角色 低(*资源.资源, 0, 2, 3);
    EXPECT_EQ(低.境界索引, 39);
    EXPECT_EQ(资源.随机.draws()[7], R::int_draw(0, 7));
    // Six name draws, age, position and six realm draws fill 0..13. Index 14 is the extra draw
    // that replaces the requested sex 0 with 1 or 2.
    EXPECT_EQ(资源.随机.draws()[14], R::int_draw(1, 3));
    EXPECT_EQ(低.性别, 2);

    资源.随机.clear_draws();
    脚本({名字值(), {5, 1}, 最低境界值(), {50, 25, 2, 60}});
    角色 高(*资源.资源, 0, 2, 3);
    EXPECT_EQ(高.境界索引, 40);
    EXPECT_EQ(高.性别, 0);
    // Key 40 has level 41, so sex 0 stands and the extra draw is absent: 18 draws instead of 19.
    EXPECT_EQ(资源.随机.draws().size(), 6u + 2 + 6 + 4);
}

TEST_F(角色生成Test, AFriendAtAPlaceWithoutFittingRealmsFails) {
    资源.选好存档();
    // The dearest realm rule is key 90 at 900, so a range starting at 901 admits none.
    资源.资源->存档->存档数组[0]->地点 = 资源.添加地点(2, "虚空", "901-999");
    脚本({名字值(), {5}});
    EXPECT_THROW(角色(*资源.资源, 1, 2, 3), 规则错误);
}

TEST_F(角色生成Test, CreatureRollsEveryRangeOfItsRow) {
    道具 行;
    行.名称 = "赤焰狐";
    行.攻击文字 = "喷出一口火焰";
    行.等级 = "3-8";
    行.基础血量 = "40-60";
    行.基础灵力 = "10-20";
    行.基础攻击力 = "3-9";
    行.基础防御力 = "0-4";
    行.基础年龄 = "100-200";
    脚本({{2, 8}, 最低境界值(), {60, 10, 9, 4, 150}});
    角色 兽(*资源.资源, 行);
    EXPECT_EQ(资源.随机.draws(), 连接({{R::int_draw(0, 3), R::int_draw(3, 9)},
                                       境界抽取(),
                                       {R::int_draw(40, 61), R::int_draw(10, 21), R::int_draw(3, 10),
                                        R::int_draw(0, 5), R::int_draw(100, 201)}}));
    EXPECT_EQ(兽.名称, "赤焰狐");
    EXPECT_EQ(兽.性别, 2);
    EXPECT_EQ(兽.境界索引, 8);
    EXPECT_EQ(兽._血量上限, 60);
    // Starts full: 60 drawn plus the realm's lowest 5. Attack and defence below are stored without
    // the realm's part.
    EXPECT_EQ(兽._血量, 65);
    EXPECT_EQ(兽._灵力, 11);
    EXPECT_EQ(兽._攻击, 9);
    EXPECT_EQ(兽._防御, 4);
    EXPECT_EQ(兽._年龄上限, 150);
    EXPECT_EQ(兽._年龄, 0);
    EXPECT_EQ(兽.天赋(), 0);
    EXPECT_EQ(兽.攻击文字, "喷出一口火焰");
    EXPECT_EQ(兽.关系1, 4);
    EXPECT_EQ(兽.关系2, 6);

    行.基础年龄 = "100";
    // Only four base values are queued: "100" is no range and fails before a fifth draw. The error
    // must name the row so that the faulty entry can be found.
    脚本({{2, 8}, 最低境界值(), {60, 10, 9, 4}});
    try {
        角色 坏(*资源.资源, 行);
        FAIL();
    } catch (const 规则错误& e) {
        EXPECT_NE(std::string(e.what()).find("赤焰狐"), std::string::npos);
    }
}

TEST_F(角色生成Test, AMissingRealmKeyFails) {
    资源.资源->境界生成规则.erase(1);
    EXPECT_THROW(掷境界(*资源.资源, 1), 规则错误);
}
