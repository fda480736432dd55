// The player's folders: the environment's, the user-dirs file's, else home; never a guess that is
// not absolute.
#include "engine/user_dirs.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {
struct 用例 {
    const char* 名;
    const char* 环境值;  // XDG_PICTURES_DIR, null: unset
    const char* 文件行;  // the line of user-dirs.dirs, null: no file
    bool 建目录;         // the folder the file names exists
    bool 有家;
    const char* 期望;  // relative to the home folder; "" the home itself, null: empty
    friend void PrintTo(const 用例& c, std::ostream* os) { *os << c.名; }
};

struct UserDirs : ::testing::TestWithParam<用例> {
    fs::path home;
    // Empty means the variable was not set, so TearDown unsets it instead of leaving an empty
    // value.
    std::optional<std::string> saved[3];
    static constexpr const char* names[3] = {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-user-dirs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in t, so t names the real folder only after
        // this call.
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        home = t;
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            saved[i] ? (void)::setenv(names[i], saved[i]->c_str(), 1) : (void)::unsetenv(names[i]);
        fs::remove_all(home);
    }
};

TEST_P(UserDirs, 按环境与用户目录文件找图片目录) {
    const 用例& c = GetParam();
    ::unsetenv("XDG_CONFIG_HOME");
    c.有家 ? (void)::setenv("HOME", home.c_str(), 1) : (void)::unsetenv("HOME");
    c.环境值 ? (void)::setenv("XDG_PICTURES_DIR", c.环境值, 1) : (void)::unsetenv("XDG_PICTURES_DIR");
    if (c.文件行) {
        fs::create_directories(home / ".config");
        std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << c.文件行 << "\n";
        // Without HOME the config folder is named outright, so the empty answer is not merely for
        // want of a place to look.
        if (!c.有家) ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    }
    // RelativeValueIgnored needs this too: a "Bilder" wrongly joined to the home would then name
    // an existing folder.
    if (c.建目录) fs::create_directories(home / "Bilder");
    const fs::path got = engine::user_dir("PICTURES");
    // "" compares with home itself, because home / "" ends in a separator and is an unequal path.
    if (!c.期望)
        EXPECT_TRUE(got.empty()) << got;
    else
        EXPECT_EQ(got, *c.期望 ? home / c.期望 : home);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirs,
    ::testing::Values(
        用例{"FileLineWithHome", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, true, "Bilder"},
        用例{"FileFolderMissingGivesHome", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", false, true, ""},
        用例{"NoFileGivesHome", nullptr, nullptr, false, true, ""},
        用例{"RelativeValueIgnored", "Bilder", nullptr, true, true, ""},
        用例{"OtherKindsLineIgnored", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Bilder\"", true, true, ""},
        用例{"NoHomeNoAnswer", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, false, nullptr}),
    [](const auto& info) { return std::string(info.param.名); });

TEST_F(UserDirs, 环境变量优先于文件) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (home / "env").c_str(), 1);
    // The "env" folder is never created: the variable's path is expected back even so, unlike the
    // file's missing folder.
    EXPECT_EQ(engine::user_dir("PICTURES"), home / "env");
}
}  // namespace
