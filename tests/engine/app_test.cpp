// The built binary end to end: script mode, strictness, text mode at end of input. Only generic
// verbs are used, so the test holds whatever the start-up scene shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/run_binary.hpp"

namespace fs = std::filesystem;

using xianlu_test::Outcome;
using xianlu_test::run;

TEST(App, ScriptModeRunsAndStrictFails) {
    std::string shot =
        (fs::path(::testing::TempDir()) / ("xianlu-app-shot-" + std::to_string(getpid()) + ".png")).string();
    Outcome ok = run("--headless --strict --script -", "# smoke\nframes 3\nbuttons\nshot " + shot + "\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_TRUE(fs::exists(shot));
    Outcome bad = run("--headless --strict --script -", "tap 这个按钮不存在\nframes 1\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("error: line 1: tap 这个按钮不存在"), std::string::npos) << bad.out;
    Outcome lenient = run("--headless --script -", "tap 这个按钮不存在\nframes 1\n");
    EXPECT_EQ(lenient.status, 0);
    Outcome text = run("--text", "");
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("> "), std::string::npos);
}

TEST(App, AScriptPathThatIsAFolderIsRefused) {
    Outcome o = run("--headless --strict --script '" + xianlu_test::scratch_dir().string() + "'", "");
    EXPECT_EQ(o.status, 2) << o.out;
    EXPECT_NE(o.out.find("cannot read the script"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("it is a folder"), std::string::npos) << o.out;
}
