// A life's grade and title: the formula on a table of lives, and the first title that holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/life_grade.hpp"

namespace {

往生记录 一生(int32_t 境界, int32_t 年龄, int32_t 胜, std::string 结局 = "寿终") {
    往生记录 r;
    r.最高境界索引 = 境界;
    r.年龄 = 年龄;
    r.胜 = 胜;
    r.结局 = std::move(结局);
    return r;
}

}  // namespace

TEST(此生评价, 公式在一张人生表上) {
    struct 例 {
        往生记录 r;
        int32_t 境界分, 年岁分, 战绩分;
        const char* 等第;
    };
    for (const auto& c : std::vector<例>{
             {一生(-1, 0, 0, "战死"), 0, 0, 0, "丁"},               // died unborn to any realm
             {一生(0, 19, 0), 0, 0, 0, "丁"},                       // under 20 years give no point
             {一生(5, 60, 7), 5, 3, 14, "丁"},                      // 22: just under 丙
             {一生(5, 80, 8), 5, 4, 16, "丙"},                      // 25: 丙 exactly
             {一生(20, 150, 12), 20, 7, 24, "丙"},                  // 51
             {一生(30, 200, 10), 30, 10, 20, "乙"},                 // 60: 乙 exactly
             {一生(40, 700, 20), 40, 35, 40, "甲"},                 // 115
             {一生(30, 799, 20), 30, 39, 40, "甲"},                 // 109; 20 wins fill 战绩
             {一生(90, 100000, 100000, "飞升"), 90, 40, 40, "甲"},  // every part at its cap
             {一生(95, -5, -3), 90, 0, 0, "乙"},                    // out-of-range figures clamp
         }) {
        const auto p = 评价此生(c.r);
        SCOPED_TRACE(评价文字(p));
        EXPECT_EQ(p.境界分, c.境界分);
        EXPECT_EQ(p.年岁分, c.年岁分);
        EXPECT_EQ(p.战绩分, c.战绩分);
        EXPECT_EQ(p.总分, c.境界分 + c.年岁分 + c.战绩分);
        EXPECT_EQ(p.等第, c.等第);
    }
    EXPECT_EQ(评价文字(评价此生(一生(30, 200, 12))), "评价：乙（境界30＋年岁10＋战绩24＝64）");
}

TEST(此生称号, 第一条成立的即是称号_无一成立则无) {
    const auto 行 = [](const char* 名, const char* 条件) { return 称号行{名, "", 条件式::解析(条件)}; };
    const std::vector<称号行> 表{
        行("白日飞升", "此生结局:飞升"),
        行("寿与天齐", "年龄 >= 3000"),
        行("血战至死", "此生结局:战死 且 胜 >= 20"),
        行("红尘知己", "结婚 >= 1 且 好友最多 >= 10"),
        行("勤修", "事件:勤学苦练 >= 3"),
        行("初入仙途", "最高境界 >= 1"),
    };
    auto 多情 = 一生(0, 50, 0);
    多情.计数.结婚 = 1;
    多情.计数.好友最多 = 10;
    auto 苦修 = 一生(0, 50, 0);
    苦修.计数.事件["勤学苦练"] = 3;
    struct 例 {
        往生记录 r;
        const char* 称号;  // nullptr: none
    };
    for (const auto& c : std::vector<例>{
             {一生(90, 4000, 0, "飞升"), "白日飞升"},  // the first row wins over 寿与天齐
             {一生(90, 4000, 0, "寿终"), "寿与天齐"},
             {一生(12, 100, 20, "战死"), "血战至死"},
             {一生(12, 100, 20, "寿终"), "初入仙途"},  // the same deeds, another end
             {多情, "红尘知己"},
             {苦修, "勤修"},
             {一生(0, 50, 19, "战死"), nullptr},
         }) {
        const auto* 得 = 此生称号(表, c.r);
        SCOPED_TRACE(c.r.结局 + " " + std::to_string(c.r.年龄));
        EXPECT_EQ(得 ? 得->名称 : std::string("（无）"), c.称号 ? c.称号 : "（无）");
    }
    EXPECT_EQ(此生称号({}, 一生(90, 4000, 0, "飞升")), nullptr);
}
