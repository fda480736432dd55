// Where the player's files go and come from, through the built binary: the export in the documents
// folder under a readable name, the folder offered, a dropped export imported.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/engine/run_binary.hpp"
#include "tests/support/scripts.hpp"

namespace {
namespace fs = std::filesystem;
using xianlu_test::run;

// A life of one year, exported from the settings, the folder's question answered 确定.
const std::string 一年 = std::string("frames 30\n") + 打开存档面板 + 从存档面板新生 +
                         "tap 下一年\nframes 30\ntap 返回\nframes 10\ntap 设置\nframes 5\n"
                         "tap 导出存档\nframes 5\ntap 确定\nframes 5\n";

std::string 导出到(const std::string& 输出) {
    std::smatch m;
    return std::regex_search(输出, m, std::regex("存档已导出到 ([^\\n；]+)")) ? m[1].str() : "";
}

// The game on its own data dir (no --data-dir): the export goes to the documents folder.
TEST(玩家的文件, 导出落在文档文件夹_名字读得懂_并提出打开文件夹) {
    const fs::path 家 = xianlu_test::scratch_dir() / "home";
    fs::remove_all(家);
    fs::create_directories(家 / "文档");
    const fs::path 脚本 = xianlu_test::scratch_dir() / "export.txt";
    std::ofstream(脚本) << 一年;
    const std::string cmd = "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + 家.string() +
                            "' XDG_DOCUMENTS_DIR='" + (家 / "文档").string() + "' '" +
                            xianlu_test::binary().string() + "' --headless --strict --script '" +
                            脚本.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string 输出;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) 输出.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << 输出;
    const fs::path 文件 = 导出到(输出);
    EXPECT_EQ(文件.parent_path(), 家 / "文档") << 输出;
    EXPECT_TRUE(std::regex_match(文件.filename().string(), std::regex("仙路-存档-[0-9]{8}-[0-9]{6}\\.json")))
        << 文件;
    EXPECT_TRUE(fs::is_regular_file(文件));
    EXPECT_NE(输出.find("folder: " + (家 / "文档").string()), std::string::npos) << 输出;
}

// A file dropped onto the window imports on the home page, with its stories; elsewhere it says where.
TEST(玩家的文件, 拖入导出的文件_在首页导入_在存档页请回首页) {
    const fs::path 出处 = xianlu_test::scratch_dir() / "dropped-from";
    fs::remove_all(出处);
    const auto 出 = run("--headless --strict --script -", 一年, 出处);
    ASSERT_EQ(出.status, 0) << 出.out;
    const std::string 文件 = 导出到(出.out);
    ASSERT_FALSE(文件.empty()) << 出.out;
    const fs::path 另一处 = xianlu_test::scratch_dir() / "elsewhere";
    fs::remove_all(另一处);
    const auto 入 =
        run("--headless --strict --script -",
            "frames 30\ndrop " + 文件 + "\ntap 开始修仙\nframes 5\nbuttons\ndrop " + 文件 + "\n", 另一处);
    ASSERT_EQ(入.status, 0) << 入.out;
    EXPECT_NE(入.out.find("toast: 存档已导入（连同成就记录 1 份）（连同此生记事 1 份）"), std::string::npos)
        << 入.out;
    EXPECT_NE(入.out.find("1岁"), std::string::npos) << "the slot shows the imported life: " << 入.out;
    EXPECT_NE(入.out.find("toast: 请回到首页再导入存档"), std::string::npos) << 入.out;
    const auto 坏 =
        run("--headless --strict --script -", "frames 30\ndrop /nonexistent/xianlu.json\n", 另一处);
    EXPECT_NE(坏.out.find("toast: 没有找到文件：/nonexistent/xianlu.json"), std::string::npos) << 坏.out;
}
}  // namespace

namespace {
// A path typed under 导入存档 (the way in text mode): that file is imported.
TEST(玩家的文件, 填入路径再按导入存档_导入那个文件) {
    const fs::path 出处 = xianlu_test::scratch_dir() / "typed-from";
    fs::remove_all(出处);
    const auto 出 = xianlu_test::run("--headless --strict --script -", 一年, 出处);
    const std::string 文件 = 导出到(出.out);
    ASSERT_FALSE(文件.empty()) << 出.out;
    const fs::path 另一处 = xianlu_test::scratch_dir() / "typed";
    fs::remove_all(另一处);
    const auto 入 = xianlu_test::run(
        "--headless --strict --script -",
        "frames 30\ntap 设置\nframes 5\ntype 导入路径 " + 文件 + "\ntap 导入存档\nframes 5\n", 另一处);
    ASSERT_EQ(入.status, 0) << 入.out;
    EXPECT_NE(入.out.find("toast: 存档已导入（连同成就记录 1 份）（连同此生记事 1 份）"), std::string::npos)
        << 入.out;
    fs::remove_all(另一处);
    // [6] 设置: 成就 sits beside 往生录 as [3].
    const auto 文字 = xianlu_test::run("--text", "6\n" + 文件 + "\n\n", 另一处);
    EXPECT_NE(文字.out.find("提示：存档已导入"), std::string::npos) << 文字.out;
}
}  // namespace
