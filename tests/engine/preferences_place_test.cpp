// Where the preferences live: the config dir for the game on its default data dir (an older copy's
// file moved there once), the data dir itself for a run given one of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform.hpp"

namespace fs = std::filesystem;

namespace {
struct PreferencesPlace : ::testing::Test {
    fs::path home;
    std::optional<std::string> old_home, old_config;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-prefs-place-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        home = t;
        if (const char* v = std::getenv("HOME")) old_home = v;
        if (const char* v = std::getenv("XDG_CONFIG_HOME")) old_config = v;
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        old_home ? (void)::setenv("HOME", old_home->c_str(), 1) : (void)::unsetenv("HOME");
        old_config ? (void)::setenv("XDG_CONFIG_HOME", old_config->c_str(), 1)
                   : (void)::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(home);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PreferencesPlace, TheDefaultDataDirKeepsThemInTheConfigDirMovingAnOldFileOnce) {
    const fs::path data = home / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.txt") << "主题=纸\n";
    {
        engine::DesktopPlatform p({.data_dir = data, .print_messages = false, .player_folders = true});
        EXPECT_EQ(p.preferences().get_string("主题"), "纸");
        p.preferences().set_string("字号", "大");
    }
    const fs::path moved = home / ".config/xianlu/prefs.txt";
    EXPECT_FALSE(fs::exists(data / "prefs.txt"));
    EXPECT_NE(read(moved).find("字号=大"), std::string::npos);

    // The config dir's file wins over one an older copy writes again in the data dir.
    std::ofstream(data / "prefs.txt") << "主题=墨\n";
    engine::DesktopPlatform again({.data_dir = data, .print_messages = false, .player_folders = true});
    EXPECT_EQ(again.preferences().get_string("主题"), "纸");

    ::setenv("XDG_CONFIG_HOME", (home / "xdg").c_str(), 1);
    EXPECT_EQ(engine::default_config_dir(), home / "xdg/xianlu");
}

TEST_F(PreferencesPlace, ADataDirOfItsOwnKeepsThemInsideAndTouchesNothingElse) {
    const fs::path data = home / "own";
    engine::DesktopPlatform p({.data_dir = data, .print_messages = false});
    p.preferences().set_string("主题", "纸");
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.txt"));
    EXPECT_FALSE(fs::exists(home / ".config"));
}
}  // namespace
