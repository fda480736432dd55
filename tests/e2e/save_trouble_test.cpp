// The binary on a disk that lets it down, and two copies on one data dir: the game says what is
// wrong, keeps the year's play, and a second copy leaves the first one's files alone.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "engine/dir_lock.hpp"
#include "tests/engine/run_binary.hpp"
#include "tests/support/scripts.hpp"

namespace fs = std::filesystem;
using xianlu_test::binary;
using xianlu_test::Outcome;
using xianlu_test::run;

namespace {
// From the open slot panel: a new life, its first year, what the page shows.
const std::string 新的一生 = std::string(从存档面板新生) + R"(tap 下一年
seconds 2
texts 日志列表
)";

fs::path 新数据目录(const std::string& 名) {
    fs::path p = xianlu_test::scratch_dir() / 名;
    fs::remove_all(p);
    return p;
}

bool 含(const Outcome& o, const std::string& s) {
    return o.out.find(s) != std::string::npos;
}

// Every file under dir with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> 文件清单(const fs::path& dir) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> m;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        m[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return m;
}
}  // namespace

TEST(E2E, 磁盘满了_这一年照常_主页说明原因) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    // Every write of a byte fails as on a full disk (the signal ignored, a write gets EFBIG).
    Outcome o = run("--headless --strict --seed 3 --script -",
                    std::string(打开存档面板) + 新的一生 + "flush\ntext 存档警告文字\n", 新数据目录("full"),
                    "trap '' XFSZ; ulimit -f 0; exec");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_TRUE(含(o, "0岁：出生\n1岁：学会叫爸爸妈妈\n")) << o.out;
    EXPECT_TRUE(含(o, "存档失败：无法写入 ")) << o.out;
    // The year's story line goes first; the save behind it waits for it.
    EXPECT_TRUE(含(o, "cd/story-1.txt: File too large")) << o.out;
    EXPECT_TRUE(含(o, "error: the last save failed")) << o.out;
}

TEST(E2E, 存档目录被文件占住_存档页常驻说明_照常能玩) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 数据 = 新数据目录("cdfile");
    fs::create_directories(数据);
    std::ofstream(数据 / "cd") << "not a folder";
    Outcome o = run("--headless --strict --seed 3 --script -",
                    std::string(打开存档面板) + "text 存档提示\n" + 新的一生, 数据);
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_TRUE(含(o, "无法创建存档目录 " + (数据 / "cd").string())) << o.out;
    EXPECT_TRUE(含(o, "1岁：学会叫爸爸妈妈\n")) << o.out;
}

TEST(E2E, 数据目录建不起来_说明原因_非零退出) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 数据 = 新数据目录("nodata");
    fs::create_directories(数据);
    std::ofstream(数据 / "文件") << "x";
    Outcome o = run("--headless --strict --script -", "tap 开始修仙\n", 数据 / "文件" / "data");
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_TRUE(含(o, "error: 无法打开数据目录")) << o.out;
}

// Without HOME and XDG_DATA_HOME the data dir is the folder xianlu of the temp dir: a link there is
// refused on the game's own screen, and a folder of ours left open to others is closed to them.
TEST(E2E, 没有家目录_临时目录里的数据目录_链接说明原因_敞开的收紧) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 临时 = 新数据目录("nohome");
    const fs::path 数据 = 临时 / "xianlu", 别处 = 临时 / "elsewhere";
    fs::create_directories(别处);
    fs::create_directory_symlink(别处, 数据);
    const std::string 无家 =
        "env -u HOME -u XDG_DATA_HOME TMPDIR='" + 临时.string() + "' '" + binary().string() + "' ";
    for (const char* 方式 : {"--headless --strict --script -", "--text"}) {
        SCOPED_TRACE(方式);
        Outcome o = xianlu_test::run_command(无家 + 方式, "tap 开始修仙\nframes 5\n");
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_TRUE(含(o, "error: 无法打开数据目录：the data folder " + 数据.string() +
                              " is not a folder of this user's own"))
            << o.out;
    }
    EXPECT_TRUE(fs::is_empty(别处));

    fs::remove(数据);
    fs::create_directory(数据);
    fs::permissions(数据, fs::perms::all);
    Outcome o = xianlu_test::run_command(无家 + "--headless --strict --script -", "tap 开始修仙\nframes 5\n");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(fs::status(数据).permissions(), fs::perms::owner_all);
}

TEST(E2E, 同一数据目录的第二份_说已经打开_不碰文件_非零退出) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 数据 = 新数据目录("two");
    // The first copy lives a while, then waits on its script (its stdin stays open).
    ASSERT_EQ(
        run("--headless --strict --seed 3 --script -", std::string(打开存档面板) + 新的一生, 数据).status, 0);
    const fs::path 第一份输出 = xianlu_test::scratch_dir() / "first.out";
    const std::string 第一份 = "'" + binary().string() + "' --data-dir '" + 数据.string() +
                               "' --headless --strict --script - >'" + 第一份输出.string() + "' 2>&1";
    FILE* 一 = popen(第一份.c_str(), "w");
    ASSERT_NE(一, nullptr);
    fputs("tap 开始修仙\nframes 5\ntext 飞升次数\n", 一);
    fflush(一);
    // Wait until it has started up (its slot panel is open) before looking at the files.
    auto 已打开 = [&] {
        std::ifstream in(第一份输出);
        std::string 全部((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return 全部.find("成功飞升次数") != std::string::npos;
    };
    for (int i = 0; i < 3000 && !已打开(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(已打开());
    EXPECT_FALSE(engine::DirectoryLock(数据).held());  // it holds the data dir
    const auto 之前 = 文件清单(数据);

    for (const char* 方式 : {"--headless --strict --script -", "--text"}) {
        SCOPED_TRACE(方式);
        Outcome o =
            run(方式, "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 删除存档\nframes 5\n1\n1\n", 数据);
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_TRUE(含(o, "游戏已经打开")) << o.out;
        EXPECT_TRUE(含(o, 数据.string())) << o.out;
    }
    EXPECT_EQ(文件清单(数据), 之前);

    const int 一的结果 = pclose(一);
    EXPECT_TRUE(WIFEXITED(一的结果) && WEXITSTATUS(一的结果) == 0);
    // Once the first has gone, a copy runs there again.
    EXPECT_EQ(run("--headless --strict --script -", "tap 开始修仙\nframes 5\n", 数据).status, 0);
}
