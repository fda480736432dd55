// The life kept in tests/save/fixtures (ended_life.*) was played by an earlier build from this script
// and seed: played again it leaves the same save and the same story, byte for byte (only the day it
// ended differs), so the rules, their draws, their texts and the life's figures are unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/engine/run_binary.hpp"
#include "tests/support/scripts.hpp"

namespace fs = std::filesystem;
using xianlu_test::binary;
using xianlu_test::run;

namespace {

std::string 读(const fs::path& 文件) {
    std::ifstream in(文件, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string 去掉日期(const std::string& 存档) {
    return std::regex_replace(存档, std::regex("\"日期\":\"[0-9-]*\""), "\"日期\":\"\"");
}

// Every offer taken where one is offered, the quiet answer to every insult, then the life ended by
// 结束吧 once its years are spent (a commoner's, at 99).
std::string 一生() {
    std::string 脚本 = std::string(打开存档面板) + 从存档面板新生;
    for (int i = 0; i < 400; ++i)
        脚本 +=
            "tap? 同意\ntap? 收服\ntap? 学习\ntap? 忍气吞声\ntap? 无视\ntap? 躲远点\ntap? 放弃\ntap? 攻击\n"
            "seconds 1\ntap? 下一年\nframes 3\n";
    return 脚本 + "tap 结束吧\nframes 10\ntap? 确定\nframes 10\n";
}

}  // namespace

TEST(E2E, 留存的一生再活一遍_存档与生平逐字节相同) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 留存 = fs::path(XIANLU_TEST_SOURCE_ROOT) / "tests" / "save" / "fixtures";
    const fs::path 数据 = xianlu_test::scratch_dir() / "kept-life";
    fs::remove_all(数据);
    const auto o = run("--headless --strict --seed 20270104 --script -", 一生(), 数据);
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(读(数据 / "cd" / "story-1.txt"), 读(留存 / "ended_life.story.txt"));
    EXPECT_EQ(去掉日期(读(数据 / "cd" / "cd.txt")), 去掉日期(读(留存 / "ended_life.cd.txt")));
}
