// What the benchmarks ask of the binary: --first-frame ends on the drawn home screen, a script
// with --draw and --frame-times times every frame, and `scroll` moves a scroll view.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/run_binary.hpp"

namespace fs = std::filesystem;
using xianlu_test::binary;
using xianlu_test::Outcome;
using xianlu_test::run;

namespace {
// Emptied first, so that frames or saves left by an earlier run cannot be counted as this run's.
fs::path 新目录(const std::string& 名) {
    fs::path p = xianlu_test::scratch_dir() / 名;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Counts distinct colours on a grid of every seventh pixel in both directions, enough to tell a
// drawn screen from a blank one, which gives 1. It reads three bytes per sample, so the surface
// needs at least 24 bits per pixel.
size_t 颜色数(SDL_Surface* s) {
    std::set<Uint32> 颜色;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            // Rows are stepped by pitch, not by width, since SDL may pad them.
            const auto* p =
                static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            颜色.insert(static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16));
        }
    SDL_UnlockSurface(s);
    return 颜色.size();
}
}  // namespace

// The offscreen driver saves every frame the window presents; the last one must be the home
// screen, not the blank first frame.
TEST(MeasuredRuns, 首帧计时到首页画出为止) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 目录 = 新目录("first-frame");
    // The child runs inside 目录 because the frames are saved to its working directory, where the
    // loop below looks for them.
    const std::string 命令 =
        "cd '" + 目录.string() + "' && SDL_VIDEODRIVER=offscreen SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1 '" +
        binary().string() + "' --first-frame --data-dir '" + (目录 / "data").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(命令.c_str()), 0);
    std::vector<fs::path> 帧;
    for (const auto& e : fs::directory_iterator(目录))
        if (e.path().extension() == ".bmp") 帧.push_back(e.path());
    // Directory order is unspecified; sorting by name puts the last frame presented at the back.
    std::sort(帧.begin(), 帧.end());
    ASSERT_GE(帧.size(), 2u) << "the home page arrives after the first frame";
    SDL_Surface* 末帧 = SDL_LoadBMP(帧.back().c_str());
    ASSERT_NE(末帧, nullptr);
    EXPECT_GT(颜色数(末帧), 10u) << "the last frame drawn is blank";
    SDL_FreeSurface(末帧);
}

TEST(MeasuredRuns, 画出的脚本逐帧计时_滚动日志) {
    if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
    const fs::path 目录 = 新目录("drawn-script"), 时间 = 目录 / "frames.ms";
    Outcome o = run(
        "--headless --strict --seed 5 --draw --frame-times '" + 时间.string() + "' --script -",
        "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 男\nframes 3\ntap 凡人\nframes 3\ntype 输入框 "
        "韩立\ntap 按钮\n"
        "frames 3\ntap 普通\nframes 3\ntap 选择\nframes 5\ntap 确定皮肤\nframes 3\ntap 踏上仙路\nframes 10\n"
        "tap 下一年\nframes 10\nscroll 日志 1\nscroll 日志 0\n",
        目录 / "data");
    ASSERT_EQ(o.status, 0) << o.out;
    std::ifstream 读(时间);
    std::vector<double> 毫秒;
    for (double ms; 读 >> ms;) 毫秒.push_back(ms);
    // A lower bound of 61: the frames commands add up to 50, and 11 more come from the single
    // commands after the first two taps, one frame each.
    EXPECT_GE(毫秒.size(), 5u + 5 + 1 + 3 + 1 + 3 + 2 + 3 + 1 + 3 + 1 + 5 + 1 + 3 + 1 + 10 + 1 + 10 + 2);
    for (double ms : 毫秒) EXPECT_GT(ms, 0);

    for (const char* 错 : {"scroll 日志 2\n", "scroll 开始修仙 0.5\n", "scroll 日志\n", "scroll 日志 半\n"}) {
        Outcome bad = run("--headless --strict --script -", 错, 目录 / "data");
        EXPECT_EQ(bad.status, 1) << 错;
        EXPECT_NE(bad.out.find("error: line 1: scroll"), std::string::npos) << bad.out;
    }
}
