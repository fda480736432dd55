/*
 * Feeds 加载数据表 with XML held in strings and checks what ends up in 游戏表格, or which error stops the
 * load. Through 加载替换 a test swaps one of the five tables of 最小数据表 for its own rows and loads the
 * whole set, so the other four stay sound and the outcome rests on the swapped one. The first
 * tests read back field values, order and defaults. The parameterised test then runs one broken
 * table per case and compares each part of the 数据表错误 with what the case expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table_loading.hpp"
#include "table_fixtures.hpp"

namespace {

// The map is moved into the reader that 内存资源 returns, so the reader owns the text for as long as
// the load runs.
游戏表格 加载(std::map<std::string, std::string> 表) {
    游戏表格 r;
    加载数据表(r, 内存资源(std::move(表)));
    return r;
}

游戏表格 加载替换(const std::string& 表名, const std::string& 内容) {
    auto 表 = 最小数据表();
    表["xml/" + 表名] = 数据(内容);
    return 加载(std::move(表));
}

}  // namespace

TEST(TableLoading, RealmRulesAndPlacesTakeAttributesByFieldName) {
    // The rows come with key 1 before key 0, so that file order and key order differ.
    auto r =
        加载替换("修炼阶段",
                 "<境界 索引=\"1\" 名称=\"炼气一层\" 等级=\"2\" 天赋=\"2-8\" 血量=\"37-55\" 灵力=\"19-28\" "
                 "攻击力=\"7-11\" 防御力=\"2-3\" 年龄=\"0-0\" 价值=\"11\"/>\n"
                 "<境界 索引=\"0\" 名称=\"凡人\"/>\n");
    ASSERT_EQ(r.境界生成规则.size(), 2u);
    // A container sorted by key would give 0 here.
    EXPECT_EQ(r.境界生成规则.begin()->first, 1);  // table order, not key order
    const auto& g = *r.境界生成规则.at(1);
    EXPECT_EQ(g.名称, "炼气一层");
    EXPECT_EQ(g.等级, 2);
    EXPECT_EQ(g.天赋, "2-8");
    EXPECT_EQ(g.年龄, "0-0");
    EXPECT_EQ(g.价值, 11);
    // A rule that gives only its key and name keeps empty ranges (the validator reports them).
    EXPECT_EQ(r.境界生成规则.at(0)->血量, "");

    // Only 修炼阶段 was replaced, so this place is the one from 最小数据表.
    const auto& d = *r.地点.at(0);
    EXPECT_EQ(d.名称, "青牛村");
    EXPECT_FLOAT_EQ(d.获得物品, 0.1f);
    EXPECT_FLOAT_EQ(d.野兽攻击, 0.02f);
    EXPECT_EQ(d.价值范围, "1-25");
}

TEST(TableLoading, ItemsTakeTheirCategoryByPositionAndCopyDurabilityLast) {
    // The attribute names a, b, c, d and x, y, z, w mean nothing to the loader: the four values
    // are taken in order as 分类索引, 分类名称, 种类索引, 种类名称. The middle category has one attribute and no
    // items, and it still loads; with an item inside, too few attributes are refused, as the case
    // CategoryTooFewAttributes shows.
    auto r = 加载替换("道具",
                      "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\">\n"
                      "  <道具 名称=\"青钢剑\" 耐久度=\"30\"/>\n"
                      "  <道具 名称=\"旧剑\" 耐久度=\"30\" 耐久度上限=\"50\" 分类名称=\"残兵\"/>\n"
                      "</分类>\n"
                      "<分类 分类索引=\"5\"/>\n"
                      "<分类 x=\"3\" y=\"疗伤\" z=\"2\" w=\"消耗\">\n"
                      "  <道具 名称=\"止血散\" 道具品质=\"下品补药\" 回血=\"15\" 价值=\"2\"/>\n"
                      "</分类>\n");
    ASSERT_EQ(r.道具.size(), 3u);
    const auto& 剑 = *r.道具[0];
    EXPECT_EQ(剑.分类索引, 0);
    EXPECT_EQ(剑.分类名称, "武器");
    EXPECT_EQ(剑.种类索引, 1);
    EXPECT_EQ(剑.种类名称, "装备");
    EXPECT_EQ(剑.耐久度上限, 30);
    // The row gives no 数量, so this is the default.
    EXPECT_EQ(剑.数量, 1);
    // The row asks for 耐久度上限 50, but 耐久度 30 is copied over it.
    EXPECT_EQ(r.道具[1]->耐久度上限, 30);    // the copy comes after the attributes
    EXPECT_EQ(r.道具[1]->分类名称, "残兵");  // an item attribute overrides its category
    EXPECT_EQ(r.道具[2]->名称, "止血散");
    EXPECT_EQ(r.道具[2]->分类索引, 3);
    EXPECT_EQ(r.道具[2]->回血, 15);
}

TEST(TableLoading, SpeechLinesGroupByRelationInFileOrder) {
    // The two 父亲 lines stand apart, with 敌人 between them. They must end up in one group, which
    // keeps the place of its first line and the order of its texts.
    auto r = 加载替换("发言",
                      "<发言 关系=\"父亲\">孩子别怕！</发言>\n"
                      "<发言 关系=\"敌人\">纳命来！</发言>\n"
                      "<发言 关系=\"父亲\">站到我身后去。</发言>\n");
    ASSERT_EQ(r.发言.size(), 2u);
    EXPECT_EQ(r.发言.begin()->first, "父亲");
    EXPECT_EQ(r.发言.at("父亲"), (std::vector<std::string>{"孩子别怕！", "站到我身后去。"}));
}

TEST(TableLoading, MountsKeepFileOrder) {
    auto r = 加载替换("坐骑",
                      "<坐骑 名称=\"青鸾\" 价格=\"-1\" 逃跑概率=\"0.45\"/>\n"
                      "<坐骑 名称=\"马匹\" 价格=\"0\" 逃跑概率=\"0.2\"/>\n");
    ASSERT_EQ(r.坐骑列表.size(), 2u);
    // The floats are compared exactly, so the text 0.45 has to parse to the same float as the
    // literal 0.45f. A price of -1 is accepted by the loader.
    EXPECT_EQ(r.坐骑列表[0], (坐骑行{"青鸾", -1, 0.45f}));
    EXPECT_EQ(r.坐骑列表[1].名称, "马匹");
}

TEST(TableLoading, LoadingTwiceFailsOnTheRealmRules) {
    游戏表格 r;
    const auto 读取 = 内存资源(最小数据表());
    加载数据表(r, 读取);
    try {
        // Loading adds to what the 游戏表格 already holds instead of clearing it first, so realm key 0
        // from the first load now counts as a duplicate. Use a fresh 游戏表格 for each load.
        加载数据表(r, 读取);
        FAIL();
    } catch (const 数据表错误& e) {
        EXPECT_EQ(e.文件, "xml/修炼阶段.xml");
        EXPECT_EQ(e.属性, "索引");
    }
}

// Every rule a table can break stops loading with the file, the line, the element and the attribute.
struct 坏表 {
    // Becomes the gtest case name, so it must be unique and made of ASCII letters and digits.
    const char* 名;
    // Bare table name; the test adds "xml/" and ".xml" when it compares the file.
    const char* 表;
    std::string 内容;
    int 行;
    // Empty when stray text is at fault, as in TextUnderRoot, since no element can be named.
    const char* 元素;
    // Empty when no single attribute is to blame, such as a category with too few of them.
    const char* 属性;
    // Needs to be just a part of the explanation, often the bad value itself, so the rest of the
    // wording can change freely.
    const char* 说明片段;
};

// Found by argument-dependent lookup, so it must stay in the namespace of 坏表. Without it gtest
// would print the parameter as raw bytes.
void PrintTo(const 坏表& c, std::ostream* os) {
    *os << c.名;
}

class TableLoadingRefuses : public ::testing::TestWithParam<坏表> {};

TEST_P(TableLoadingRefuses, NamingFileLineElementAndAttribute) {
    const auto& c = GetParam();
    try {
        加载替换(c.表, c.内容);
        // Reached when the broken table loads without an error, which is a failure of the test.
        FAIL() << "loaded";
    } catch (const 数据表错误& e) {
        EXPECT_EQ(e.文件, std::string("xml/") + c.表 + ".xml");
        EXPECT_EQ(e.行, c.行) << e.what();
        EXPECT_EQ(e.元素, c.元素) << e.what();
        EXPECT_EQ(e.属性, c.属性) << e.what();
        EXPECT_NE(e.说明.find(c.说明片段), std::string::npos) << e.what();
        const std::string 消息 = e.what();
        // rfind with start 0 can match only at the beginning, so this is a prefix test: for
        // ItemBadInt the message has to open with "xml/道具.xml:5: ".
        EXPECT_EQ(消息.rfind(e.文件 + ":" + std::to_string(c.行) + ": ", 0), 0u) << 消息;
    }
}

// Line 3 is the first row after the declaration and <数据>.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadingRefuses,
    ::testing::Values(
        坏表{"IntWithLetters", "修炼阶段", "<境界 索引=\"0\" 等级=\"12a\"/>\n", 3, "境界", "等级",
             "不是 32 位十进制整数"},
        坏表{"IntWithFraction", "修炼阶段", "<境界 索引=\"0\" 价值=\"1.5\"/>\n", 3, "境界", "价值", "1.5"},
        坏表{"IntEmpty", "修炼阶段", "<境界 索引=\"\"/>\n", 3, "境界", "索引", "不是 32 位十进制整数"},
        坏表{"IntTooLarge", "修炼阶段", "<境界 索引=\"0\" 价值=\"9999999999\"/>\n", 3, "境界", "价值",
             "9999999999"},
        坏表{"UnknownAttribute", "修炼阶段", "<境界 索引=\"0\"\n  颜色=\"红\"/>\n", 3, "境界", "颜色",
             "不是这张表的字段"},
        坏表{"RepeatedAttribute", "修炼阶段", "<境界 索引=\"0\" 名称=\"甲\" 名称=\"乙\"/>\n", 3, "境界",
             "名称", "重复"},
        坏表{"PlaceRepeatedAttribute", "地点", "<地点 索引=\"0\" 获得物品=\"0.1\" 获得物品=\"0.2\"/>\n", 3,
             "地点", "获得物品", "重复"},
        坏表{"CategoryRepeatedAttribute", "道具",
             "<分类 分类索引=\"0\" 分类名称=\"武器\" 分类名称=\"兵器\" 种类索引=\"1\" 种类名称=\"装备\"/>\n",
             3, "分类", "分类名称", "重复"},
        坏表{"ItemRepeatedAttribute", "道具",
             "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\">\n  <道具 名称=\"剑\" 价值=\"1\" "
             "价值=\"2\"/>\n</分类>\n",
             4, "道具", "价值", "重复"},
        坏表{"SpeechRepeatedAttribute", "发言", "<发言 关系=\"父亲\" 关系=\"敌人\">你好</发言>\n", 3, "发言",
             "关系", "重复"},
        坏表{"MountRepeatedAttribute", "坐骑",
             "<坐骑 名称=\"马匹\" 价格=\"0\" 价格=\"5\" 逃跑概率=\"0.2\"/>\n", 3, "坐骑", "价格", "重复"},
        坏表{"MissingKey", "修炼阶段", "<境界 名称=\"凡人\"/>\n", 3, "境界", "索引", "缺少"},
        坏表{"DuplicateKey", "修炼阶段", "<境界 索引=\"0\"/>\n<境界 索引=\"0\"/>\n", 4, "境界", "索引",
             "重复"},
        坏表{"TextUnderRoot", "修炼阶段", "<境界 索引=\"0\"/>\n多余的字\n", 4, "", "", "只能放元素"},
        坏表{"ChildElement", "修炼阶段", "<境界 索引=\"0\">\n  <阶段/>\n</境界>\n", 4, "阶段", "",
             "不应有子元素"},
        坏表{"PlaceChanceNotANumber", "地点", "<地点 索引=\"0\" 获得物品=\"0.1x\"/>\n", 3, "地点", "获得物品",
             "不是小数"},
        坏表{"PlaceChanceNotFinite", "地点", "<地点 索引=\"0\" 驯服宠物=\"inf\"/>\n", 3, "地点", "驯服宠物",
             "不是小数"},
        坏表{"PlaceDuplicateKey", "地点", "<地点 索引=\"0\"/>\n<地点 索引=\"1\"/>\n<地点 索引=\"1\"/>\n", 5,
             "地点", "索引", "重复"},
        坏表{"CategoryTooFewAttributes", "道具",
             "<分类 分类索引=\"0\" 分类名称=\"武器\" 种类索引=\"1\">\n  <道具 名称=\"剑\"/>\n</分类>\n", 3,
             "分类", "", "只有 3 个属性"},
        坏表{"CategoryWithoutAttributes", "道具", "<分类/>\n", 3, "分类", "", "缺少第 1 个属性"},
        坏表{"CategoryIndexNotInt", "道具", "<分类 分类索引=\"武器\"/>\n", 3, "分类", "分类索引",
             "不是 32 位十进制整数"},
        坏表{"CategoryKindNotInt", "道具",
             "<分类 分类索引=\"0\" 分类名称=\"武器\" 种类=\"装备\" 种类名称=\"装备\">\n  <道具 "
             "名称=\"剑\"/>\n</分类>\n",
             3, "分类", "种类", "装备"},
        坏表{"CategoryFifthAttribute", "道具", "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\" e=\"多\"/>\n", 3,
             "分类", "e", "多余"},
        坏表{"ItemBadInt", "道具",
             "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\">\n  <道具 名称=\"剑\"/>\n  <道具 名称=\"刀\" "
             "攻击力=\"12a\"/>\n</分类>\n",
             5, "道具", "攻击力", "12a"},
        坏表{"ItemUnknownAttribute", "道具",
             "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\">\n  <道具 名字=\"剑\"/>\n</分类>\n", 4, "道具",
             "名字", "不是这张表的字段"},
        坏表{"ItemText", "道具", "<分类 a=\"0\" b=\"武器\" c=\"1\" d=\"装备\">\n  剑\n</分类>\n", 4, "", "",
             "分类元素下只能放元素"},
        坏表{"SpeechWithoutRelation", "发言", "<发言>你好</发言>\n", 3, "发言", "关系", "缺少"},
        坏表{"SpeechUnknownAttribute", "发言", "<发言 关系=\"父亲\" 语气=\"怒\">你好</发言>\n", 3, "发言",
             "语气", "不是发言的属性"},
        坏表{"MountMissingChance", "坐骑", "<坐骑 名称=\"马匹\" 价格=\"0\"/>\n", 3, "坐骑", "逃跑概率",
             "缺少"},
        坏表{"MountPriceNotInt", "坐骑", "<坐骑 名称=\"马匹\" 价格=\"十\" 逃跑概率=\"0.2\"/>\n", 3, "坐骑",
             "价格", "十"},
        坏表{"MountDuplicateName", "坐骑",
             "<坐骑 名称=\"马匹\" 价格=\"0\" 逃跑概率=\"0.2\"/>\n<坐骑 名称=\"马匹\" 价格=\"5\" "
             "逃跑概率=\"0.3\"/>\n",
             4, "坐骑", "名称", "重复"}),
    [](const auto& info) { return std::string(info.param.名); });
