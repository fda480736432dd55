// `xianlu --check-data` on the built binary: the tables and every template, over a copy of the assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/checked_assets.hpp"
#include "table_fixtures.hpp"
#include "tests/engine/run_binary.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh copy of the shipped assets, damages it through 改写 if it needs to,
// and runs the built binary on it through 检查. The source assets are only read.
class CheckDataBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here also skips the test body and leaves 目录 empty, which TearDown relies on.
        if (!fs::exists(xianlu_test::binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
        目录 = xianlu_test::scratch_dir() / "assets";
        // A copy left by an interrupted run must go first: fs::copy without an overwrite option
        // fails on files that already exist.
        fs::remove_all(目录);
        fs::create_directories(目录.parent_path());
        fs::copy(XIANLU_SOURCE_ASSETS, 目录, fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!目录.empty()) fs::remove_all(目录);
    }
    // Replaces the first occurrence of 原文 in a file given relative to 目录. The assertion stops a
    // test from running on undamaged assets unnoticed when the shipped text has changed, but it
    // leaves only this helper: the calling test carries on, already failed.
    void 改写(const std::string& 文件, const std::string& 原文, const std::string& 新文) {
        auto 文本 = 读文件((目录 / 文件).string());
        const auto 位置 = 文本.find(原文);
        ASSERT_NE(位置, std::string::npos) << 原文;
        文本.replace(位置, 原文.size(), 新文);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the binary starts.
        std::ofstream(目录 / 文件, std::ios::binary | std::ios::trunc) << 文本;
    }
    xianlu_test::Outcome 检查() {
        return xianlu_test::run("--check-data --assets '" + 目录.string() + "'", "");
    }

    fs::path 目录;
};

TEST_F(CheckDataBinary, SoundAssetsPassBothChecks) {
    const auto r = 检查();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("数据表完好"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("界面模板完好"), std::string::npos) << r.out;
}

TEST_F(CheckDataBinary, DamagedTemplateFailsWithFileAndLine) {
    // Dropping the end of the tag makes the file malformed XML.
    改写("面板/首页.xml", "<vertical spacing=\"34\"/>", "<vertical spacing=\"34\"");
    const auto r = 检查();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("数据表完好"), std::string::npos) << r.out;  // the tables are still checked and told
    EXPECT_NE(r.out.find("界面模板有 1 处问题"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("面板/首页.xml:"), std::string::npos) << r.out;
}

TEST_F(CheckDataBinary, TemplateWithoutANameTheCodeLooksUpFails) {
    // The template stays well-formed XML here, so only the lookup of names can fail it.
    改写("面板/主页.xml", "name=\"飞升面板\"", "name=\"飞升\"");
    const auto r = 检查();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("面板/主页: no node \"飞升面板\""), std::string::npos) << r.out;
}

// What tools/web keeps of a passing check: a digest for each table and template read, nothing else;
// a failing check writes no list.
TEST_F(CheckDataBinary, RecordsTheDigestsOfWhatPassed) {
    // Kept beside the copied assets, not among them, so TearDown does not remove it.
    const fs::path 清单文件 = 目录.parent_path() / "checked.sha256";
    fs::remove(清单文件);
    auto r = xianlu_test::run(
        "--check-data --assets '" + 目录.string() + "' --record-checked '" + 清单文件.string() + "'", "");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto 清单 = 已检查资源::解析(读文件(清单文件.string()));
    for (const char* 文件 : {"xml/修炼阶段.xml", "xml/地点.xml", "xml/道具.xml", "xml/发言.xml",
                             "xml/坐骑.xml", "面板/首页.xml", "面板/主页.xml", "UI/单位.xml"})
        EXPECT_TRUE(清单.是原样(文件, 读文件((目录 / 文件).string()))) << 文件;
    // One added space is enough to make a file differ from its digest.
    EXPECT_FALSE(清单.是原样("xml/道具.xml", 读文件((目录 / "xml/道具.xml").string()) + " "));
    // A picture is neither table nor template, so even its unchanged bytes are not on the list.
    EXPECT_FALSE(清单.是原样("皮肤/背景/远山.svg", 读文件((目录 / "皮肤/背景/远山.svg").string())));

    // The first run's list has to go, or the last expectation would find it and fail.
    fs::remove(清单文件);
    改写("xml/坐骑.xml", "名称=\"马匹\"", "名称=\"马\"");
    r = xianlu_test::run(
        "--check-data --assets '" + 目录.string() + "' --record-checked '" + 清单文件.string() + "'", "");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(fs::exists(清单文件));
}

}  // namespace
