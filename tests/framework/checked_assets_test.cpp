// The files the build checked start without a second check; anything else is checked as ever.
#include "framework/checked_assets.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/validator.hpp"
#include "engine/assets.hpp"
#include "engine/digest.hpp"
#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "framework/registry.hpp"
#include "tests/data/table_fixtures.hpp"

namespace {

namespace fs = std::filesystem;

// Builds lists of SHA-256 digests and tests that the check is skipped only for content matching
// them. The table cases serve tables from memory through the process-wide reader and list, and
// watch whether loading throws. The template cases list a disk copy of the assets, then edit that
// copy and ask again.
std::string 清单(const std::map<std::string, std::string>& 表) {
    std::string 文本;
    for (const auto& [路径, 内容] : 表) 文本 += engine::sha256_hex(内容) + "  " + 路径 + ".xml\n";
    return 文本;
}

// 改 receives two equal maps: 读到 is what the reader will serve, 列出 is what the list is made from.
// Changing one alone makes them disagree.
struct 表的情形 {
    const char* 名;
    std::function<void(std::map<std::string, std::string>& 读到, std::map<std::string, std::string>& 列出)>
        改;
    bool 检查;
};
void PrintTo(const 表的情形& c, std::ostream* os) {
    *os << c.名;
}

class 已检查的表 : public ::testing::TestWithParam<表的情形> {
  protected:
    // Both settings outlive the test object, so they are put back here or later tests would run
    // with this one's tables.
    void TearDown() override {
        设置已检查资源({});
        设置文本资源读取(原读取);
    }
    // Taken while the fixture is constructed, before the test body replaces the reader.
    文本资源读取 原读取 = 当前文本资源读取();
};

// The minimal tables load but break a rule (one realm of 91): the check is what refuses them, so a
// start that does not throw is one that skipped it.
TEST_P(已检查的表, 只有清单上原样的表不再检查) {
    auto 读到 = 最小数据表(), 列出 = 最小数据表();
    GetParam().改(读到, 列出);
    设置已检查资源(已检查资源::解析(清单(列出)));
    设置文本资源读取(内存资源(读到));
    单例替换<资源脚本> 表;
    if (GetParam().检查)
        EXPECT_THROW(初始化资源(), 数据检查错误);
    else
        EXPECT_NO_THROW(初始化资源());
}

// Cases are named by index because gtest allows only ASCII letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    情形, 已检查的表,
    ::testing::Values(表的情形{"正是清单上的表", [](auto&, auto&) {}, false},
                      表的情形{"改了一个字节", [](auto& 读到, auto&) { 读到["xml/坐骑"] += " "; }, true},
                      表的情形{"清单缺一个表", [](auto&, auto& 列出) { 列出.erase("xml/发言"); }, true},
                      表的情形{"没有清单", [](auto&, auto& 列出) { 列出.clear(); }, true}),
    [](const auto& info) { return std::to_string(info.index); });

class 已检查的模板 : public ::testing::Test {
  protected:
    // Also called in mid-test to get a fresh copy, hence the removal first. The list is recorded
    // from the untouched copy, so any later edit departs from it.
    void SetUp() override {
        目录 = fs::temp_directory_path() / ("xianlu_checked_" + std::to_string(::getpid()));
        fs::remove_all(目录);
        fs::copy(XIANLU_SOURCE_ASSETS, 目录, fs::copy_options::recursive);
        std::vector<std::string> 文件;
        for (const auto& p : engine::template_files(目录, 模板目录)) 文件.push_back(p + ".xml");
        列表 = 已检查资源::解析(已检查资源::记录(目录, 文件));
    }
    void TearDown() override { fs::remove_all(目录); }
    bool 都原样() {
        engine::Assets 资源(目录);
        return 列表.模板都原样(资源, 模板目录, {"面板/首页", "面板/主页"});
    }
    fs::path 目录;
    已检查资源 列表;
};

TEST_F(已检查的模板, 原样的才算数) {
    EXPECT_TRUE(都原样());
    {
        // The temporary stream closes at the end of this statement, so the added byte is on disk
        // before the next check.
        std::ofstream(目录 / "UI" / "单位.xml", std::ios::app) << "\n";
        EXPECT_FALSE(都原样()) << "a template changed by a byte";
    }
    SetUp();
    std::ofstream(目录 / "UI" / "新增.xml") << "<node name=\"新增\"/>\n";
    EXPECT_FALSE(都原样()) << "a template the list does not name";
    SetUp();
    fs::remove(目录 / "面板" / "主页.xml");
    EXPECT_FALSE(都原样()) << "a panel the game needs is gone";
    engine::Assets 资源(目录);
    // No panels are asked for, so the refusal does not hang on the one removed above.
    EXPECT_FALSE(已检查资源{}.模板都原样(资源, 模板目录, {})) << "no list";
}

}  // namespace
