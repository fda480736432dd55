// The version and the notices, as a player and a packager meet them: --version, 设置 → 关于, and the
// notices the build writes beside the binary.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/about.hpp"
#include "tests/engine/run_binary.hpp"

namespace {
using xianlu_test::run;
namespace fs = std::filesystem;

TEST(关于, 版本号从命令行打印_退出为零) {
    const auto r = run("--version", "");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, std::string("xianlu ") + XIANLU_TEST_VERSION + "\n");
}

TEST(关于, 设置里的关于列出版本与所链接的库) {
    const auto r =
        run("--headless --strict --script -",
            "frames 30\ntap 设置\nframes 5\ntap 关于\nframes 5\ntexts 关于\ntap 返回\nframes 5\nbuttons\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("仙路　版本 ") + XIANLU_TEST_VERSION), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MIT"), std::string::npos);
    // The build's notices name what the binary loads and what is compiled in.
    for (const char* 库 :
         {"libsdl2-2.0-0：", "libsdl2-ttf-2.0-0：", "libsdl2-image-2.0-0：", "libpugixml1v5：", "libfmt9：",
          "nlohmann-json3-dev：", "libcli11-dev：", "fonts-wqy-microhei："})
        EXPECT_NE(r.out.find(库), std::string::npos) << 库;
    EXPECT_NE(r.out.find("导出存档"), std::string::npos) << "返回 leads back to 设置";
}

TEST(关于, 通知文件只读到第一个空行_缺了就说没找到) {
    const fs::path 文件 = fs::path(::testing::TempDir()) / "xianlu-notices-test.txt";
    std::ofstream(文件)
        << "libfoo\tExpat\nlibbar\tGPL-2+, Zlib\nno tab here\n\n==== libfoo ====\nlibbaz\tnot a summary\n";
    const auto 库 = 关于::读库许可(文件);
    ASSERT_EQ(库.size(), 2u);
    EXPECT_EQ(关于::库文字(库), "libfoo：Expat\nlibbar：GPL-2+, Zlib");
    EXPECT_EQ(关于::库文字(关于::读库许可(文件.string() + ".missing")), "未找到第三方声明文件。");
    fs::remove(文件);
}

// The generator refuses a component without its copyright text, so no library ships unnoticed.
TEST(关于, 第三方声明缺一个库的版权文本就失败) {
    const fs::path 空 = fs::path(::testing::TempDir()) / "xianlu-no-sources";
    fs::create_directories(空);
    const std::string cmd = std::string(XIANLU_TEST_SOURCE_ROOT) + "/tools/notices web '" + 空.string() +
                            "' '" + (空 / "out.txt").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_NE(pclose(p), 0);
    EXPECT_NE(out.find("libsdl2"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(空 / "out.txt"));
}
}  // namespace
