// xml/称号.xml: what loading refuses (with file, line and attribute), what the validator reports, and
// the shipped table read and checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table_loading.hpp"
#include "data/title_table.hpp"
#include "data/validator.hpp"
#include "table_fixtures.hpp"

namespace {

// Loads the title table alone, unlike a full 加载数据表, so the other tables in the result stay empty.
游戏表格 加载称号(const std::string& 行们) {
    auto 表 = 最小数据表();
    表["xml/称号"] = 数据(行们);
    游戏表格 r;
    加载称号表(r, 内存资源(std::move(表)));
    return r;
}

// Checks a table that is already loaded, without line numbers, and keeps each report as its own
// element so that tests can count them.
std::vector<std::string> 问题(const 游戏表格& r) {
    std::vector<std::string> 出;
    检查称号表(r, nullptr, [&](std::string 位置, std::string 说明) { 出.push_back(位置 + ": " + 说明); });
    return 出;
}

}  // namespace

TEST(称号表, 按文中次序读出_条件只读此生之名) {
    const auto r = 加载称号(
        "  <称号 名称=\"白日飞升\" 条件=\"此生结局:飞升\" 说明=\"渡劫飞升\"/>\n"
        "  <!-- 注释不是行 -->\n"
        "  <称号 名称=\"长寿\" 条件=\"年龄 &gt;= 100 且 最高境界 &lt;= 0\"/>\n");
    // Two, not three: the XML comment between the rows is skipped.
    ASSERT_EQ(r.称号表.size(), 2u);
    EXPECT_EQ(r.称号表[0].名称, "白日飞升");
    EXPECT_EQ(r.称号表[0].说明, "渡劫飞升");
    // The condition is held in parsed form; 文本() gives it back with the comparison signs
    // unescaped.
    EXPECT_EQ(r.称号表[1].条件.文本(), "年龄 >= 100 且 最高境界 <= 0");
    EXPECT_TRUE(问题(r).empty());

    // Across lives is not this life's deed; an achievement's name is not a title's.
    const auto 错 = 问题(加载称号("  <称号 名称=\"甲\" 条件=\"累计胜 &gt; 3 或 结局:飞升\"/>\n"));
    // Both unknown names in the one condition are reported, in the order they are written, so the
    // check does not stop at the first.
    ASSERT_EQ(错.size(), 2u);
    EXPECT_NE(错[0].find("「累计胜」不是称号能读的名字"), std::string::npos) << 错[0];
    EXPECT_NE(错[1].find("「结局:飞升」"), std::string::npos) << 错[1];
}

TEST(称号表, 读不了的行指出文件行与属性) {
    struct 例 {
        std::string 行;
        const char* 属性;
        const char* 片段;
    };
    // The last two cases expect an empty attribute, since the fault lies in the element itself: a
    // wrong name, or a child node.
    for (const auto& c : std::vector<例>{
             {"<称号 条件=\"胜\"/>", "名称", "缺少"},
             {"<称号 名称=\"乙\"/>", "条件", "缺少"},
             {"<称号 名称=\"甲\" 条件=\"胜\"/>", "名称", "与前面的行重复"},
             {"<称号 名称=\"乙\" 条件=\"胜\" 颜色=\"红\"/>", "颜色", "不是称号表的列"},
             {"<称号 名称=\"乙\" 条件=\"胜 &gt;&gt; 3\"/>", "条件", "不是比较"},
             {"<名号 名称=\"乙\" 条件=\"胜\"/>", "", "称号表的行是 <称号>"},
             {"<称号 名称=\"乙\" 条件=\"胜\"><子/></称号>", "", "不带子节点"},
         }) {
        SCOPED_TRACE(c.行);
        try {
            加载称号("<称号 名称=\"甲\" 条件=\"胜\"/>\n" + c.行 + "\n");
            ADD_FAILURE() << "loaded";
        } catch (const 数据表错误& e) {
            EXPECT_EQ(e.文件, "xml/称号.xml");
            EXPECT_EQ(e.行, 4);
            EXPECT_EQ(e.属性, c.属性);
            EXPECT_NE(std::string(e.what()).find(c.片段), std::string::npos) << e.what();
        }
    }
}

TEST(称号表, 随游戏的表能读且经得起检查) {
    游戏表格 r;
    数据行号 行号;
    // The full load is used here because it fills 行号, which the check below takes along with the
    // tables.
    加载数据表(r, 目录资源(XIANLU_SOURCE_ASSETS), &行号);
    // Has to stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_FALSE(r.称号表.empty());
    EXPECT_EQ(r.称号表.front().名称, "白日飞升");
    const auto 结果 = 检查数据(r, &行号);
    EXPECT_TRUE(结果.完好()) << 结果.报告();
}
