// The binary keeps a life's story: every earlier line is back after 返回 and after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/run_binary.hpp"
#include "tests/support/scripts.hpp"

namespace fs = std::filesystem;
using xianlu_test::binary;
using xianlu_test::run;

namespace {

const std::string 创建 = std::string(打开存档面板) + 从存档面板新生;
const char* const 继续 = "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 踏上仙路\nframes 10\n";
// A peaceful player: answers every choice the quiet way, fights what cannot be avoided.
const char* const 一年 =
    "tap? 忍气吞声\ntap? 无视\ntap? 躲远点\ntap? 拒绝\ntap? 放弃\ntap? 攻击\nseconds 1\ntap? 下一年\nframes "
    "3\n";
const char* const 收尾 =
    "tap? 忍气吞声\ntap? 无视\ntap? 躲远点\ntap? 拒绝\ntap? 放弃\ntap? 攻击\nseconds 1\n";

// The log lines a run printed, in order.
std::vector<std::string> 日志行(const std::string& 输出) {
    std::vector<std::string> 行们;
    std::istringstream in(输出);
    for (std::string 行; std::getline(in, 行);)
        if (行.find("岁：") != std::string::npos) 行们.push_back(行);
    return 行们;
}

}  // namespace

TEST(E2E, 活了几十年_返回与重启后每一行都在) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 数据 = xianlu_test::scratch_dir() / "story";
    fs::remove_all(数据);
    std::string 脚本 = 创建;
    for (int i = 0; i < 30; ++i) 脚本 += 一年;
    for (int i = 0; i < 10; ++i) 脚本 += 收尾;  // a fight the last year began is fought out
    脚本 += std::string("texts 日志列表\ntap 返回\nframes 5\n") + 继续 + "texts 日志列表\n";
    auto o = run("--headless --strict --seed 5 --script -", 脚本, 数据);
    ASSERT_EQ(o.status, 0) << o.out;
    // Two listings of the same length: before 返回 and after the continue.
    const auto 全 = 日志行(o.out);
    const std::size_t 半 = 全.size() / 2;
    const std::vector<std::string> 前(全.begin(), 全.begin() + static_cast<std::ptrdiff_t>(半));
    const std::vector<std::string> 后(全.begin() + static_cast<std::ptrdiff_t>(半), 全.end());
    ASSERT_GE(前.size(), 25u) << o.out;  // a few decades
    EXPECT_EQ(前.front(), "0岁：出生");
    ASSERT_EQ(后.size(), 前.size()) << o.out;
    // Every completed year is back as it was; the current one is rolled again, once.
    EXPECT_TRUE(std::equal(前.begin(), 前.end() - 1, 后.begin())) << o.out;

    auto 重启 = run("--headless --strict --seed 6 --script -", std::string(继续) + "texts 日志列表\n", 数据);
    ASSERT_EQ(重启.status, 0) << 重启.out;
    const auto 再 = 日志行(重启.out);
    ASSERT_EQ(再.size(), 前.size()) << 重启.out;
    EXPECT_TRUE(std::equal(前.begin(), 前.end() - 1, 再.begin())) << 重启.out;
}

TEST(E2E, 导出再导入到另一个数据目录_此生每一行都在) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 甲 = xianlu_test::scratch_dir() / "moved-from";
    const fs::path 乙 = xianlu_test::scratch_dir() / "moved-to";
    fs::remove_all(甲);
    fs::remove_all(乙);
    std::string 脚本 = 创建;
    for (int i = 0; i < 15; ++i) 脚本 += 一年;
    for (int i = 0; i < 10; ++i) 脚本 += 收尾;
    脚本 += "texts 日志列表\ntap 返回\nframes 5\ntap 设置\nframes 5\ntap 导出存档\nframes 5\n";
    auto o = run("--headless --strict --seed 5 --script -", 脚本, 甲);
    ASSERT_EQ(o.status, 0) << o.out;
    const auto 前 = 日志行(o.out);
    ASSERT_GE(前.size(), 12u) << o.out;

    std::vector<fs::path> 导出的;
    for (const auto& e : fs::directory_iterator(甲 / "export")) 导出的.push_back(e.path());
    ASSERT_EQ(导出的.size(), 1u);
    EXPECT_EQ(导出的[0].extension(), ".json");
    fs::create_directories(乙 / "import");
    fs::copy_file(导出的[0], 乙 / "import" / "xianlu-save.json");

    auto 后 = run("--headless --strict --seed 6 --script -",
                  std::string("tap 设置\nframes 5\ntap 导入存档\nframes 5\ntap 关闭\nframes 5\n") + 继续 +
                      "texts 日志列表\n",
                  乙);
    ASSERT_EQ(后.status, 0) << 后.out;
    EXPECT_NE(后.out.find("toast: 存档已导入（连同成就记录 1 份）（连同此生记事 1 份）"), std::string::npos)
        << 后.out;
    const auto 再 = 日志行(后.out);
    ASSERT_EQ(再.size(), 前.size()) << 后.out;
    // Every completed year came along; the current one is rolled again.
    EXPECT_TRUE(std::equal(前.begin(), 前.end() - 1, 再.begin())) << 后.out;
}
