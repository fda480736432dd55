// Achievements' conditions over a life's figures, and the shipped table against constructed lives:
// a newborn reaches none, and every row is reached by one of them.
#include "model/achievements.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/table_loading.hpp"
#include "model/life_record.hpp"
#include "model/tables.hpp"
#include "model/year_kind.hpp"

TEST(成就条件, 文法判定_未计的结局与境界读作零_读不了或不认识的名字不成立) {
    // 飞升 and 筑基 are left out on purpose: a missing 结局: or 境界: figure counts as 0, so "境界:筑基 == 0"
    // holds, while an unknown plain name such as 人缘 makes its condition false.
    const 人生数值表 数值{{"胜", 3}, {"负", 0}, {"结局:寿终", 2}};
    struct 例 {
        const char* 条件;
        bool 成立;
    };
    for (const auto& c : std::vector<例>{
             {"胜 >= 3", true},
             {"胜 >= 4", false},
             {"胜 >= 3 且 负 == 0", true},
             {"胜 > 3 或 结局:寿终 >= 2", true},
             {"结局:飞升 >= 1", false},  // no life ascended yet: 0
             {"境界:筑基 == 0", true},
             {"人缘 >= 1", false},  // no such figure
             {"胜 >>= 1", false},   // unreadable
             {"", false},
         }) {
        SCOPED_TRACE(c.条件);
        EXPECT_EQ(成就条件成立(c.条件, 数值), c.成立);
    }
}

TEST(成就条件, 进度只给单一的大于比较_封顶于目标) {
    // 胜 is 40 so that a target of 30 shows the cap, 30/30. A strict "> 9" is reported as the first
    // whole number that meets it, hence 7/10.
    const 人生数值表 数值{{"好友最多", 7}, {"胜", 40}};
    struct 例 {
        const char* 条件;
        std::optional<std::string> 文;  // "名 现/目标"
    };
    for (const auto& c : std::vector<例>{
             {"好友最多 >= 10", "好友最多 7/10"},
             {"好友最多>=10", "好友最多 7/10"},
             {"好友最多 > 9", "好友最多 7/10"},
             {"胜 >= 30", "胜 30/30"},
             {"结局:飞升 >= 1", "结局:飞升 0/1"},
             {"胜 >= 1 且 负 == 0", std::nullopt},
             {"胜 == 3", std::nullopt},
             {"胜 <= 3", std::nullopt},
             {"人缘 >= 3", std::nullopt},
         }) {
        SCOPED_TRACE(c.条件);
        const auto p = 成就进度值(c.条件, 数值);
        // Stops the case on a mismatch, so the dereference of c.文 below only happens when both
        // sides hold a value.
        ASSERT_EQ(p.has_value(), c.文.has_value());
        if (p) {
            EXPECT_EQ(p->名 + " " + std::to_string(p->现) + "/" + std::to_string(p->目标), *c.文);
        }
    }
}

namespace {

struct 构造的一生 {
    const char* 名 = "";
    人生经历 经;
    往生录 录;
    int32_t 飞升次数 = 0;
    int32_t 年龄 = 0;

    // Rebuilds the table on each call from the three sources; the age is appended here because
    // 人生数值 is not given it.
    人生数值表 数值() const {
        auto v = 人生数值(经, 录, 飞升次数);
        v.emplace_back("年龄", 年龄);
        return v;
    }
};

// A long life of every kind of year, ten lives behind it.
构造的一生 老祖() {
    构造的一生 l;
    l.名 = "百战老祖";
    auto& 经 = l.经;
    经.胜 = 40;
    经.负 = 25;
    经.最高境界索引 = 90;
    经.最强敌手.境界索引 = 45;
    auto& 计 = 经.计数;
    计.逃 = 6;
    计.绝交 = 5;
    计.离婚 = 1;
    计.结婚 = 3;
    for (int i = 0; i < 10; ++i) 计.到过.push_back("地" + std::to_string(i));
    计.一境最久 = 150;
    计.灵石最多 = 10'000'000;
    计.道具最多 = 30;
    计.功法最多 = 6;
    计.坐骑最多 = 7;
    计.好友最多 = 10;
    计.宠物最多 = 3;
    // Walks the kinds table itself, so a kind added there gets its 50 here too.
    for (const auto 种 : 年事种类表) 计.事件[std::string(种)] = 50;
    auto& 录 = l.录;
    录.人生总数 = 10;
    录.累计.年数 = 10'000;
    录.累计.胜 = 100;
    录.累计.负 = 20;
    录.累计.逃 = 20;
    录.累计.结局 = {{"寿终", 1}, {"战死", 3}, {"飞升", 1}, {"删档", 1}};
    录.累计.境界 = {{"凡人", 1}, {"筑基", 3}};
    录.累计.事件 = {{"结交朋友", 50}, {"偶得宝物", 50}};
    l.飞升次数 = 10;
    l.年龄 = 1200;
    return l;
}

// Early to 筑基.
构造的一生 天才() {
    构造的一生 l;
    l.名 = "少年天才";
    // A high realm beside an age of 30 is a pairing that 老祖, aged 1200, cannot offer.
    l.经.最高境界索引 = 11;
    l.年龄 = 30;
    return l;
}

// Two hundred quiet years, rich and alone, never a battle.
构造的一生 隐士() {
    构造的一生 l;
    l.名 = "隐士";
    l.经.计数.灵石最多 = 1'000'000;
    l.经.计数.坐骑最多 = 1;
    l.年龄 = 200;
    return l;
}

// Twenty battles won, none lost.
构造的一生 常胜() {
    构造的一生 l;
    l.名 = "常胜";
    // 负 stays at 0, which 老祖 with 25 losses cannot give to a condition asking for wins without a
    // defeat.
    l.经.胜 = 20;
    l.年龄 = 50;
    return l;
}

}  // namespace

TEST(成就达成, 初生的一世一个也不达成_每一个都有构造的一生达成) {
    游戏表格 表;
    加载数据表(表, 目录资源(XIANLU_SOURCE_ASSETS));
    // Without a lower bound, an empty table would pass both checks below with nothing tested.
    ASSERT_GE(表.成就.size(), 80u);

    const 构造的一生 初生;
    const 成就簿 空;
    // The record is empty, so nothing is held back as already reached: the conditions alone must
    // fail.
    EXPECT_TRUE(新达成(表.成就, 空, 初生.数值()).empty());

    const std::vector<构造的一生> 众生{老祖(), 天才(), 隐士(), 常胜()};
    std::string 无人达成;
    for (const auto& d : 表.成就) {
        // One life has to meet the whole condition by itself; parts met by different lives do not
        // add up.
        const bool 达 = std::any_of(众生.begin(), 众生.end(),
                                    [&](const 构造的一生& l) { return 成就条件成立(d.条件, l.数值()); });
        // Gathers the unreached rows so that one failure names them all with their conditions.
        if (!达) 无人达成 += d.名称 + "（" + d.条件 + "）\n";
    }
    EXPECT_EQ(无人达成, "");
}

TEST(成就达成, 已记下的不再算新_按表序给出) {
    const std::vector<成就定义> 表{{"甲", "", 1, false, "", "胜 >= 1"},
                                   {"乙", "", 1, false, "", "胜 >= 2"},
                                   {"丙", "", 1, false, "", "胜 >= 9"}};
    成就簿 簿;
    簿.记下({"甲", 1, "李青", 20, "2027-01-04"});
    // Five wins meet 甲 (1) and 乙 (2) but not 丙 (9); 甲 is already recorded, which leaves 乙.
    const auto 新 = 新达成(表, 簿, {{"胜", 5}});
    ASSERT_EQ(新.size(), 1u);
    EXPECT_EQ(新[0]->名称, "乙");
}
