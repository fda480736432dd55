// The 成就 screen's rows: reached ones newest first, or by tier; a hidden one not reached shows
// "？？？" and its hint, a reached one who reached it, at what age and when.
#include "screens/achievements.hpp"

#include <gtest/gtest.h>

TEST(成就面板, 最新在前或按等级_隐藏的未达成只见提示) {
    const std::vector<成就定义> 表{{"甲", "说甲", 2, false, "", ""},
                                   {"乙", "说乙", 1, true, "与人为善", ""},
                                   {"丙", "说丙", 1, false, "", ""},
                                   {"丁", "说丁", 3, false, "", ""}};
    成就簿 簿;
    簿.记下({"丙", 1, "李青", 20, "2027-01-04"});
    簿.记下({"丁", 2, "苏晴", 90, "2027-01-05"});
    const auto 名 = [](const std::vector<const 成就定义*>& 序) {
        std::string s;
        for (const auto* d : 序) s += d->名称;
        return s;
    };
    EXPECT_EQ(名(成就顺序(表, 簿, false)), "丁丙甲乙");
    EXPECT_EQ(名(成就顺序(表, 簿, true)), "乙丙甲丁");
    EXPECT_EQ(成就进度(表, 簿), "已达成 2 / 4");
    EXPECT_EQ(成就条目文字(表[1], nullptr), "？？？　第1阶\n与人为善");
    EXPECT_EQ(成就条目文字(表[0], nullptr), "甲　第2阶\n说甲");
    EXPECT_EQ(成就条目文字(表[3], 簿.找("丁")), "丁　第3阶\n说丁\n苏晴　90岁　2027-01-05");
}

TEST(成就面板, 未达成的单一比较显示进度_已达成与隐藏的不显示) {
    const 成就定义 友{"高朋", "十个好友", 2, false, "", "好友最多 >= 10"};
    const 成就定义 藏{"孤", "说孤", 3, true, "独来独往", "好友最多 >= 10"};
    const 人生数值表 数值{{"好友最多", 7}};
    EXPECT_EQ(成就条目文字(友, nullptr, 数值), "高朋　第2阶\n十个好友\n好友最多 7/10");
    const 已达成就 达{"高朋", 1, "李青", 40, "2027-01-04"};
    EXPECT_EQ(成就条目文字(友, &达, 数值), "高朋　第2阶\n十个好友\n李青　40岁　2027-01-04");
    EXPECT_EQ(成就条目文字(藏, nullptr, 数值), "？？？　第3阶\n独来独往");
}
