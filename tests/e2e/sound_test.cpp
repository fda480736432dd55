// The game heard through SDL's disk driver, which writes what the device plays to a file: music at
// the home screen, a sound within 100 ms of each thing that happens, silence when muted, never a
// clipped sample; and the life is the same, word for word, with sound or without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "tests/engine/run_binary.hpp"
#include "tests/support/scripts.hpp"

namespace fs = std::filesystem;

namespace {
constexpr double 率 = engine::audio_rate;

struct 录音 {
    xianlu_test::Outcome 结果;
    std::vector<float> 样;  // stereo interleaved
};

// The script with --sound, the given settings already in the preference file.
录音 听(const std::string& 名, const std::string& 设置, const std::string& 脚本) {
    const fs::path 目录 = xianlu_test::scratch_dir() / 名;
    fs::remove_all(目录);
    fs::create_directories(目录);
    std::ofstream(目录 / "prefs.txt") << 设置;
    const fs::path 文件 = xianlu_test::scratch_dir() / (名 + ".raw");
    录音 r;
    r.结果 = xianlu_test::run("--headless --strict --sound --debug-log --seed 3 --script -", 脚本, 目录,
                              "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + 文件.string() + "'");
    std::ifstream in(文件, std::ios::binary);
    const std::string 字节{std::istreambuf_iterator<char>(in), {}};
    r.样.resize(字节.size() / sizeof(float));
    if (!r.样.empty()) std::memcpy(r.样.data(), 字节.data(), r.样.size() * sizeof(float));
    return r;
}

// The loudest sample between two times of the recording (seconds from its start).
float 峰值(const std::vector<float>& 样, double 起, double 止) {
    const auto a = static_cast<size_t>(std::max(0.0, 起) * 率) * 2, b = static_cast<size_t>(止 * 率) * 2;
    float 峰 = 0;
    for (size_t i = a; i < std::min(b, 样.size()); ++i) 峰 = std::max(峰, std::fabs(样[i]));
    return 峰;
}

// "sound: 一年 3.217" lines: what the game asked for and at what scene time.
std::vector<std::pair<std::string, double>> 记下的(const std::string& 输出, const std::string& 类) {
    std::vector<std::pair<std::string, double>> 列;
    std::istringstream in(输出);
    for (std::string 行; std::getline(in, 行);) {
        if (!行.starts_with(类 + ": ")) continue;
        std::istringstream 字(行.substr(类.size() + 2));
        std::string 名;
        double 时 = 0;
        字 >> 名 >> 时;
        列.emplace_back(名, 时);
    }
    return 列;
}

// What a player reads: the output less the sound's own lines and the driver's notices.
std::string 读到的(const std::string& 输出) {
    std::istringstream in(输出);
    std::string 留;
    for (std::string 行; std::getline(in, 行);)
        if (!行.starts_with("sound: ") && !行.starts_with("music: ") && !行.starts_with("CRITICAL: "))
            留 += 行 + "\n";
    return 留;
}

std::string 一世脚本() {
    std::string s = "frames 60\n";
    s += 打开存档面板;
    s += 从存档面板新生;
    for (int i = 0; i < 6; ++i) s += "tap? 下一年\nframes 30\n";
    return s + "texts 日志列表\n";
}

// The recording begins with the first frame (1/60 s of scene time).
constexpr double 起点 = 1.0 / 60;

TEST(声音, 每件事发生后一百毫秒内有声_而一世字字不变) {
    const auto 录 = 听("sounds", "音乐=0\n", 一世脚本());
    ASSERT_EQ(录.结果.status, 0) << 录.结果.out;
    const auto 声 = 记下的(录.结果.out, "sound");
    // The presses and the years at least; whatever else the seed's years bring, each is heard.
    ASSERT_GE(std::count_if(声.begin(), 声.end(), [](const auto& s) { return s.first == "一年"; }), 3)
        << 录.结果.out;
    ASSERT_GE(录.样.size(), static_cast<size_t>(2 * 率 * 声.back().second));
    for (const auto& [名, 时] : 声)
        EXPECT_GT(峰值(录.样, 时 - 起点 - 0.02, 时 - 起点 + 0.1), 0.01f) << 名 << " at " << 时;
    // With the music at 0 nothing is heard before the first press.
    EXPECT_EQ(峰值(录.样, 0, 声.front().second - 起点 - 0.02), 0.0f);
    EXPECT_LT(峰值(录.样, 0, 1e9), 1.0f);

    // The same life without sound, word for word.
    const auto 静 = xianlu_test::run("--headless --strict --seed 3 --script -", 一世脚本(),
                                     xianlu_test::scratch_dir() / "no-sound");
    ASSERT_EQ(静.status, 0) << 静.out;
    EXPECT_EQ(读到的(录.结果.out), 读到的(静.out));
}

TEST(声音, 首页有乐_静音时无声) {
    const std::string 脚本 = "frames 180\n";
    const auto 乐 = 听("music", "音效=0\n", 脚本);
    ASSERT_EQ(乐.结果.status, 0) << 乐.结果.out;
    ASSERT_EQ(记下的(乐.结果.out, "music").front().first, "首页");
    EXPECT_GT(峰值(乐.样, 1, 3), 0.02f) << "music at the home screen";
    EXPECT_LT(峰值(乐.样, 0, 1e9), 1.0f);
    // No click: the music's steps between samples stay small.
    float 跳 = 0;
    for (size_t i = 2; i < 乐.样.size(); ++i) 跳 = std::max(跳, std::fabs(乐.样[i] - 乐.样[i - 2]));
    EXPECT_LT(跳, 0.2f);

    const auto 静 = 听("muted", "静音=1\n", 脚本 + 打开存档面板);
    ASSERT_EQ(静.结果.status, 0) << 静.结果.out;
    ASSERT_FALSE(静.样.empty());
    EXPECT_EQ(峰值(静.样, 0, 1e9), 0.0f);
}
}  // namespace
