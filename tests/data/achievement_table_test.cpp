// xml/成就.xml: what loading refuses (with file, line and attribute) and what the validator reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/achievement_table.hpp"
#include "data/table_loading.hpp"
#include "data/validator.hpp"
#include "table_fixtures.hpp"

namespace {

// Puts the given rows in place of the empty xml/成就 of 最小数据表 and loads the whole set, so the tests
// vary nothing but those rows. The line numbers are dropped here; 问题 keeps them for the check.
游戏表格 加载成就(const std::string& 行们) {
    auto 表 = 最小数据表();
    表["xml/成就"] = 数据(行们);
    游戏表格 r;
    数据行号 行号;
    加载数据表(r, 内存资源(std::move(表)), &行号);
    return r;
}

// Loads as 加载成就 does, then joins the reports of 检查成就表 into one string, one line for each. An empty
// result means nothing was reported; a row that loading refuses throws before the check runs.
std::string 问题(const std::string& 行们) {
    auto 表 = 最小数据表();
    表["xml/成就"] = 数据(行们);
    游戏表格 r;
    数据行号 行号;
    加载数据表(r, 内存资源(std::move(表)), &行号);
    std::string 出;
    检查成就表(r, &行号, [&](std::string 位置, std::string 说明) { 出 += 位置 + ": " + 说明 + "\n"; });
    return 出;
}

}  // namespace

TEST(成就表, 读出各列_按文件顺序) {
    const auto r = 加载成就(
        "<成就 名称=\"甲\" 说明=\"赢一场\" 等级=\"2\" 条件=\"胜 &gt;= 1\"/>\n"
        "<成就 名称=\"乙\" 说明=\"飞升\" 等级=\"5\" 隐藏=\"是\" 提示=\"天外\" 条件=\"结局:飞升 &gt;= "
        "1\"/>\n");
    ASSERT_EQ(r.成就.size(), 2u);
    EXPECT_EQ(r.成就[0].名称, "甲");
    EXPECT_EQ(r.成就[0].等级, 2);
    EXPECT_FALSE(r.成就[0].隐藏);
    // The escaped comparison sign in the row has been decoded by the time the condition is stored.
    EXPECT_EQ(r.成就[0].条件, "胜 >= 1");
    EXPECT_TRUE(r.成就[1].隐藏);
    EXPECT_EQ(r.成就[1].提示, "天外");
}

TEST(成就表, 读不了的行指出文件行与属性) {
    const std::string 甲 = "<成就 名称=\"甲\" 说明=\"x\" 条件=\"胜 &gt;= 1\"/>\n";
    struct 例 {
        std::string 行;
        const char* 属性;
        const char* 片段;
    };
    // Each row is loaded after 甲, a sound one; the third case needs it there to repeat its name.
    for (const auto& c : std::vector<例>{
             {"<成就 说明=\"x\" 条件=\"胜\"/>", "名称", "缺少"},
             {"<成就 名称=\"乙\" 说明=\"x\"/>", "条件", "缺少"},
             {"<成就 名称=\"甲\" 说明=\"x\" 条件=\"胜\"/>", "名称", "与前面的行重复"},
             {"<成就 名称=\"乙\" 等级=\"二\" 条件=\"胜\"/>", "等级", "不是整数"},
             {"<成就 名称=\"乙\" 隐藏=\"对\" 条件=\"胜\"/>", "隐藏", "「是」或「否」"},
             {"<成就 名称=\"乙\" 条件=\"胜 &gt;&gt; 1\"/>", "条件", "不是比较"},
             {"<成就 名称=\"乙\" 颜色=\"红\" 条件=\"胜\"/>", "颜色", "不是成就表的列"},
             {"<年事 名称=\"乙\"/>", "", "成就表的行是 <成就>"},
         }) {
        SCOPED_TRACE(c.行);
        try {
            加载成就(甲 + c.行 + "\n");
            // Reached only if nothing was thrown; without it a row that wrongly loads would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const 数据表错误& e) {
            EXPECT_EQ(e.文件, "xml/成就.xml");
            EXPECT_EQ(e.行, 4);
            EXPECT_EQ(e.属性, c.属性);
            EXPECT_NE(std::string(e.what()).find(c.片段), std::string::npos) << e.what();
        }
    }
}

TEST(成就表, 校验_未知的名字_等级越界_隐藏无提示_缺说明) {
    // The passing case: a comparison, bare names and both prefixed forms in one condition.
    EXPECT_EQ(问题("<成就 名称=\"甲\" 说明=\"x\" 条件=\"胜 &gt;= 1 且 结局:飞升 且 境界:凡人 且 年龄\"/>\n"),
              "");
    const auto 报告 = 问题(
        "<成就 名称=\"甲\" 说明=\"x\" 条件=\"钱 &gt;= 1\"/>\n"
        "<成就 名称=\"乙\" 说明=\"x\" 等级=\"6\" 条件=\"胜\"/>\n"
        "<成就 名称=\"丙\" 说明=\"x\" 等级=\"0\" 条件=\"境界:金丹\"/>\n"
        "<成就 名称=\"丁\" 说明=\"x\" 隐藏=\"是\" 条件=\"结局:成仙\"/>\n"
        "<成就 名称=\"戊\" 条件=\"胜\"/>\n");
    for (const char* 片段 :
         {"xml/成就.xml:3: 「甲」的属性 条件 的「钱」不是人生记录里的名字",
          "xml/成就.xml:4: 「乙」的属性 等级 应在 1 到 5 之间",
          "xml/成就.xml:5: 「丙」的属性 等级 应在 1 到 5 之间",
          // the fixture's realms are 凡人 alone
          "xml/成就.xml:5: 「丙」的属性 条件 的「境界:金丹」", "xml/成就.xml:6: 「丁」的属性 提示 缺少",
          "xml/成就.xml:6: 「丁」的属性 条件 的「结局:成仙」", "xml/成就.xml:7: 「戊」的属性 说明 缺少"})
        EXPECT_NE(报告.find(片段), std::string::npos) << 片段 << "\n" << 报告;
}
