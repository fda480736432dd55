/*
 * Checks the rules that tables must meet after they have loaded, starting from the tables shipped
 * with the game. The shipped set has to pass as it is; then each parameterised case loads it
 * afresh, breaks one requirement in memory and looks for the matching text in the report. The
 * CheckDataCommand tests go one level up: they edit a copy of the files and run 运行数据检查 on it, so
 * load errors, validator findings and the exit status are covered together. The last test does the
 * same for 初始化资源, which fills the registry at start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "data/table_loading.hpp"
#include "data/validator.hpp"
#include "framework/registry.hpp"
#include "table_fixtures.hpp"

namespace {

// Reads the files again on every call. The rows are held by pointer and the cases change them in
// place, so a shared copy would carry the damage from one case to the next.
游戏表格 原表() {
    游戏表格 r;
    加载数据表(r, 目录资源(XIANLU_SOURCE_ASSETS));
    return r;
}

// Place and explanation are joined with ": " before the search, so a fragment may lie in either
// part or run across both.
bool 报告含(const 数据检查结果& 结果, const std::string& 片段) {
    return std::any_of(结果.问题.begin(), 结果.问题.end(), [&](const 数据问题& p) {
        return (p.位置 + ": " + p.说明).find(片段) != std::string::npos;
    });
}

// Lets a case empty the pool of items that a rule draws from, by removing every item that meets
// the condition.
void 删道具(游戏表格& r, const std::function<bool(const 道具&)>& 条件) {
    std::erase_if(r.道具, [&](const auto& d) { return 条件(*d); });
}

struct 破坏 {
    // Used as the gtest case name: unique, ASCII letters and digits only.
    const char* 名;
    // Makes its change on tables that have already loaded, so it can set up states the loader
    // itself would refuse, such as a repeated mount name.
    std::function<void(游戏表格&)> 改;
    // Text the report must contain. It usually quotes the broken value, so that a different
    // complaint about the same row does not pass for the expected one.
    std::string 片段;
};

// Keeps gtest from dumping the bytes of the struct; it has to share the namespace of 破坏 to be
// found.
void PrintTo(const 破坏& c, std::ostream* os) {
    *os << c.名;
}

}  // namespace

TEST(Validator, ShippedTablesAreSound) {
    const auto r = 原表();
    const auto 结果 = 检查数据(r);
    EXPECT_TRUE(结果.完好()) << 结果.报告();
    // Keys 0 to 90, one realm each.
    EXPECT_EQ(r.境界生成规则.size(), 91u);
    EXPECT_GE(r.地点.size(), 6u);
}

TEST(Validator, ShippedPlacesUnlockInRisingOrder) {
    const auto r = 原表();
    // Starting at 0 makes the first place need an unlock level of at least 1, and the strict
    // comparison below refuses two places with the same level.
    int32_t 前 = 0;
    for (const auto& [k, d] : r.地点) {
        EXPECT_GT(d->解锁等级, 前) << d->名称;
        前 = d->解锁等级;
    }
}

class ValidatorCatches : public ::testing::TestWithParam<破坏> {};

TEST_P(ValidatorCatches, OneBrokenRequirement) {
    auto r = 原表();
    GetParam().改(r);
    const auto 结果 = 检查数据(r);
    EXPECT_FALSE(结果.完好());
    // Other problems may stand in the report too, because one change can break several rules; only
    // the expected fragment is required.
    EXPECT_TRUE(报告含(结果, GetParam().片段)) << 结果.报告();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatorCatches,
    ::testing::Values(
        破坏{"MissingRealmKey", [](游戏表格& r) { r.境界生成规则.erase(45); }, "缺少索引 45 的境界"},
        破坏{"RealmLevelZero", [](游戏表格& r) { r.境界生成规则.at(3)->等级 = 0; }, "等级 0 小于 1"},
        破坏{"RealmLevelNotKeyPlusOne", [](游戏表格& r) { r.境界生成规则.at(3)->等级 = 7; }, "应为索引 + 1 = 4"},
        破坏{"RangeReversed", [](游戏表格& r) { r.境界生成规则.at(5)->血量 = "9-3"; }, "血量「9-3」不是 a-b"},
        破坏{"RangeNegative", [](游戏表格& r) { r.境界生成规则.at(5)->年龄 = "-3-5"; }, "年龄「-3-5」"},
        破坏{"RangeEmpty", [](游戏表格& r) { r.境界生成规则.at(5)->天赋 = ""; }, "天赋「」不是 a-b"},
        破坏{"RealmKeyBeyond90", [](游戏表格& r) {
                 // A copy of realm 90 keeps every range sound, and level 92 fits key 91 by the
                 // rule of index + 1. That leaves the key itself as the thing to complain about.
                 auto g = std::make_shared<境界生成规则>(*r.境界生成规则.at(90));
                 g->索引 = 91; g->等级 = 92;
                 r.境界生成规则.insert(91, g);
             }, "索引 91 超出 0 到 90"},
        破坏{"NoStartingPlace", [](游戏表格& r) { r.地点.erase(0); }, "缺少索引 0 的地点"},
        破坏{"PlaceWithoutFriendRealm", [](游戏表格& r) { r.地点.at(2)->价值范围 = "1-5"; }, "没有境界的价值在价值 1-5 内"},
        破坏{"PlaceRangeMalformed", [](游戏表格& r) { r.地点.at(2)->价值范围 = "20~85"; }, "价值范围「20~85」"},
        破坏{"UnlockLevelWithoutRealm", [](游戏表格& r) { r.地点.at(3)->解锁等级 = 0; }, "没有索引 -1 的境界"},
        破坏{"ChanceAboveOne", [](游戏表格& r) { r.地点.at(1)->野兽攻击 = 1.5f; }, "野兽攻击 是每年的概率"},
        破坏{"TooFewTechniquesAtAPlace", [](游戏表格& r) {
                 // Both ends count, as in the range 110-560 of the message. All techniques in it
                 // go, so the report says 0 where 3 are needed.
                 删道具(r, [](const 道具& d) { return d.分类索引 == 7 && d.价值 >= 110 && d.价值 <= 560; });
             }, "可学功法（价值 110-560）只有 0 件，至少要 3 件"},
        破坏{"NoMerchantConsumables", [](游戏表格& r) {
                 // Has no upper limit, so it clears the whole range 14000-55000 and whatever is
                 // dearer.
                 删道具(r, [](const 道具& d) { return d.种类名称 == "消耗" && d.价值 >= 14000; });
             }, "商人的消耗品（价值 14000-55000）只有 0 件"},
        破坏{"NoBeastAtAPlace", [](游戏表格& r) {
                 删道具(r, [](const 道具& d) { return d.分类索引 == 6 && d.价值 <= 25; });
             }, "地点「青牛村」：宠物与野兽"},
        破坏{"NoTonicOfAGrade", [](游戏表格& r) {
                 删道具(r, [](const 道具& d) { return d.道具品质 == "中品补药"; });
             }, "没有道具品质为「中品补药」的疗伤道具"},
        破坏{"NoTechniqueOfAGrade", [](游戏表格& r) {
                 删道具(r, [](const 道具& d) { return d.功法品质 == "次品功法"; });
             }, "没有功法品质为「次品功法」的功法"},
        破坏{"NoWeaponForAMortalFather", [](游戏表格& r) {
                 // 10 is the value of realm 0 that the message quotes. Weapons dearer than that
                 // stay in the table, which shows that they do not count for this father.
                 删道具(r, [](const 道具& d) { return d.分类索引 == 0 && d.价值 <= 10; });
             }, "境界 0「凡人」（价值 10）的父亲送不出武器"},
        破坏{"NoPetForAMortalMother", [](游戏表格& r) {
                 // Same limit as for the father's weapon, applied to category 6.
                 删道具(r, [](const 道具& d) { return d.分类索引 == 6 && d.价值 <= 10; });
             }, "母亲送不出宠物"},
        破坏{"NoTechniqueForALowEnemy", [](游戏表格& r) {
                 删道具(r, [](const 道具& d) { return d.分类索引 == 7 && d.价值 <= 10; });
             }, "的角色在战斗中配不到功法"},
        破坏{"CreatureRealmBeyond90", [](游戏表格& r) { r.道具[0]->分类索引 = 6; r.道具[0]->种类索引 = 3; r.道具[0]->种类名称 = "灵兽"; r.道具[0]->等级 = "80-95"; }, "超出境界索引 0 到 90"},
        破坏{"CreatureMissingRange", [](游戏表格& r) {
                 // Stops after the first creature: one bad row must be enough to be reported.
                 for (auto& d : r.道具) if (d->分类索引 == 6) { d->基础年龄 = ""; break; }
             }, "的基础年龄「」不是 a-b"},
        破坏{"WeaponOfConsumableKind", [](游戏表格& r) { r.道具[0]->种类索引 = 2; }, "的种类应为 1「装备」"},
        破坏{"CreatureSoldAsEquipment", [](游戏表格& r) {
                 for (auto& d : r.道具) if (d->分类索引 == 6) { d->种类名称 = "装备"; break; }
             }, "灵兽（分类 6）的种类不能是装备"},
        破坏{"UnknownCategory", [](游戏表格& r) { r.道具[0]->分类索引 = 9; }, "分类索引 9 不在 0 到 7 之间"},
        破坏{"SpeechKeyTypo", [](游戏表格& r) { r.发言["父 亲"].push_back("孩子别怕"); }, "关系「父 亲」不是任何角色的关系名称"},
        破坏{"NoHorse", [](游戏表格& r) { r.坐骑列表.erase(r.坐骑列表.begin()); }, "缺少名为「马匹」的坐骑"},
        破坏{"DuplicateMount", [](游戏表格& r) { r.坐骑列表.push_back(r.坐骑列表[1]); }, "坐骑名称「梅花鹿」重复"},
        破坏{"MountChanceAboveOne", [](游戏表格& r) { r.坐骑列表[2].逃跑概率 = 2.0f; }, "逃跑概率应在 0 到 1 之间"},
        // Values the rules cannot add up within 32 bits, and negatives they cannot use.
        破坏{"RealmHealthBeyondItsBound", [](游戏表格& r) { r.境界生成规则.at(0)->血量 = "0-2147483647"; }, "血量「0-2147483647」超过上限 100000000"},
        破坏{"RealmTalentBeyondItsBound", [](游戏表格& r) { r.境界生成规则.at(7)->天赋 = "1-100000001"; }, "天赋「1-100000001」超过上限"},
        破坏{"RealmLifespanBeyondItsBound", [](游戏表格& r) { r.境界生成规则.at(7)->年龄 = "0-1000001"; }, "年龄「0-1000001」超过上限 1000000"},
        破坏{"RealmValueNegative", [](游戏表格& r) { r.境界生成规则.at(7)->价值 = -1; }, "价值 -1 不能为负"},
        破坏{"RealmKeyAtTheTopOfInt", [](游戏表格& r) {
                 // The copied level 91 stays, so the level rule has to work out INT32_MAX + 1. The
                 // expected 2147483648 does not fit in 32 bits, so the sum must be done in a wider
                 // type.
                 auto g = std::make_shared<境界生成规则>(*r.境界生成规则.at(90));
                 g->索引 = INT32_MAX;
                 r.境界生成规则.insert(INT32_MAX, g);
             }, "应为索引 + 1 = 2147483648"},
        破坏{"UnlockLevelAtTheBottomOfInt", [](游戏表格& r) { r.地点.at(3)->解锁等级 = INT32_MIN; }, "没有索引 -2147483649 的境界"},
        破坏{"CreatureHealthBeyondItsBound", [](游戏表格& r) {
                 // The range is well formed and its upper end still fits in an int32_t, so only
                 // the bound can refuse it.
                 for (auto& d : r.道具) if (d->分类索引 == 6) { d->基础血量 = "5-2147483647"; break; }
             }, "的基础血量「5-2147483647」超过上限"},
        破坏{"CreatureLifespanBeyondItsBound", [](游戏表格& r) {
                 for (auto& d : r.道具) if (d->分类索引 == 6) { d->基础年龄 = "5-2000000"; break; }
             }, "的基础年龄「5-2000000」超过上限 1000000"},
        破坏{"WeaponAttackBeyondItsBound", [](游戏表格& r) { r.道具[0]->攻击力 = INT32_MAX; }, "道具「柴刀」 的攻击力 2147483647 超过上限"},
        破坏{"WeaponAttackNegative", [](游戏表格& r) { r.道具[0]->攻击力 = -5; }, "道具「柴刀」 的攻击力 -5 不能为负"},
        破坏{"RemedyBeyondItsBound", [](游戏表格& r) {
                 for (auto& d : r.道具) if (d->分类索引 == 3) { d->回血 = 200'000'000; break; }
             }, "的回血 200000000 超过上限"},
        破坏{"ItemValueNegative", [](游戏表格& r) { r.道具[1]->价值 = -3; }, "的价值 -3 不能为负"},
        破坏{"ItemDurabilityNegative", [](游戏表格& r) { r.道具[1]->耐久度 = -1; }, "的耐久度 -1 不能为负"},
        破坏{"ItemCountNegative", [](游戏表格& r) { r.道具[1]->数量 = -2; }, "的数量 -2 不能为负"},
        破坏{"TwoConsumablesOneStack", [](游戏表格& r) {
                 // Two consumables of different categories are made to share 名称 and 道具品质, the pair
                 // that the report names.
                 std::shared_ptr<道具> 前;
                 for (auto& d : r.道具)
                     if (d->种类索引 == 2) {
                         // The first consumable is the model. The next one from another category
                         // takes over its name and grade, and the loop ends there.
                         if (!前) 前 = d;
                         else if (d->分类索引 != 前->分类索引) { d->名称 = 前->名称; d->道具品质 = 前->道具品质; break; }
                     }
             }, "与前面的消耗品 名称 和 道具品质"}),
    [](const auto& info) { return std::string(info.param.名); });

TEST(Validator, ReportPointsAtTheLineWhenLinesAreKnown) {
    游戏表格 r;
    数据行号 行号;
    // The third argument makes the loader note the line of each row; the validator needs the same
    // object to put lines in its report.
    加载数据表(r, 目录资源(XIANLU_SOURCE_ASSETS), &行号);
    // Changes the table in memory only, so the line reported is still that of the row as it was
    // read.
    r.地点.at(2)->价值范围 = "1-5";
    const auto 结果 = 检查数据(r, &行号);
    ASSERT_FALSE(结果.完好());
    // The third place sits on line 9 of the shipped 地点.xml (each place follows its comment).
    EXPECT_TRUE(报告含(结果, "xml/地点.xml:9: 地点「青云宗」")) << 结果.报告();
}

// `xianlu --check-data` against a copy of the assets with one row broken.
class CheckDataCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name of the running test is part of the path, so tests of this fixture that run at
        // the same time do not touch each other's files.
        目录 =
            std::filesystem::temp_directory_path() /
            ("xianlu_check_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run left behind; the copy below would fail on files that
        // already exist.
        std::filesystem::remove_all(目录);
        std::filesystem::create_directories(目录);
        // The xml folder is enough for this check, as SoundCopyPasses shows; the templates are not
        // copied.
        std::filesystem::copy(std::filesystem::path(XIANLU_SOURCE_ASSETS) / "xml", 目录 / "xml");
    }
    void TearDown() override { std::filesystem::remove_all(目录); }

    // 表 is the bare table name. Only the first match is replaced, so 原文 has to be specific enough
    // to hit the intended row.
    void 改写(const std::string& 表, const std::string& 原文, const std::string& 新文) {
        const auto 路径 = 目录 / "xml" / (表 + ".xml");
        auto 文本 = 读文件(路径.string());
        const auto 位置 = 文本.find(原文);
        ASSERT_NE(位置, std::string::npos) << 原文;
        文本.replace(位置, 原文.size(), 新文);
        // The stream is a temporary and closes with this statement, before 运行 reads the file.
        std::ofstream(路径, std::ios::binary | std::ios::trunc) << 文本;
    }

    // Calls the check inside the test process, with no need for the built binary, and hands back
    // both its exit status and its text.
    int 运行(std::string& 输出) {
        std::ostringstream s;
        const int 结果 = 运行数据检查(目录.string(), s);
        输出 = s.str();
        return 结果;
    }

    std::filesystem::path 目录;
};

TEST_F(CheckDataCommand, SoundCopyPasses) {
    std::string 输出;
    EXPECT_EQ(运行(输出), 0) << 输出;
    EXPECT_NE(输出.find("数据表完好"), std::string::npos) << 输出;
}

TEST_F(CheckDataCommand, BrokenRowFailsWithItsLine) {
    // The row still loads, since any name will do for the loader; the validator is what misses the
    // mount called 「马匹」.
    改写("坐骑", "名称=\"马匹\"", "名称=\"马\"");
    std::string 输出;
    EXPECT_EQ(运行(输出), 1);
    EXPECT_NE(输出.find("缺少名为「马匹」的坐骑"), std::string::npos) << 输出;
}

TEST_F(CheckDataCommand, RangeTheRulesCannotComputeFailsWithLineAndAttribute) {
    改写("修炼阶段", "血量=\"0-10\"", "血量=\"0-2147483647\"");
    std::string 输出;
    EXPECT_EQ(运行(输出), 1);
    EXPECT_NE(输出.find("xml/修炼阶段.xml:4: 血量「0-2147483647」超过上限"), std::string::npos) << 输出;
}

TEST_F(CheckDataCommand, UnloadableTableFailsWithFileLineAndAttribute) {
    // "3a" is no integer, so the load itself stops. The report then opens with the loading failure
    // and gives the loader's own file, line, element and attribute.
    改写("道具", "攻击力=\"3\"", "攻击力=\"3a\"");
    std::string 输出;
    EXPECT_EQ(运行(输出), 1);
    EXPECT_NE(输出.find("数据表无法加载"), std::string::npos) << 输出;
    EXPECT_NE(输出.find("xml/道具.xml:6: <道具> 属性 攻击力"), std::string::npos) << 输出;
}

TEST_F(CheckDataCommand, MissingTableFails) {
    // An absent file must end in status 1 with its path in the text, not in an exception that
    // escapes the check.
    std::filesystem::remove(目录 / "xml" / "发言.xml");
    std::string 输出;
    EXPECT_EQ(运行(输出), 1);
    EXPECT_NE(输出.find("xml/发言.xml"), std::string::npos) << 输出;
}

TEST(InitialiseResources, FillsTheRegistryAndRefusesBrokenTables) {
    {
        // Stands in for the registry within these braces, so the tables loaded here do not reach
        // other tests. The second block makes its own and starts empty.
        单例替换<资源脚本> 表;
        初始化资源();
        EXPECT_EQ(表->境界生成规则.size(), 91u);
        EXPECT_EQ(表->坐骑列表.front().名称, "马匹");
        int32_t k = 0;
        // With the count above, this proves that the keys are exactly 0 to 90 without a gap and in
        // rising order.
        for (const auto& [键, g] : 表->境界生成规则) EXPECT_EQ(键, k++);  // file order
    }
    {
        单例替换<资源脚本> 表;
        // The reader is shared by the whole process. It is kept here and put back below; otherwise
        // later tests would read the five small tables. EXPECT_THROW does not return on failure,
        // so the restoring line runs in that case too.
        auto 原读取 = 当前文本资源读取();
        auto 数据表 = 最小数据表();
        设置文本资源读取(内存资源(数据表));
        EXPECT_THROW(初始化资源(), 数据检查错误);  // loads, but has one realm of 91
        设置文本资源读取(原读取);
    }
}
