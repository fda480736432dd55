// The files the platform keeps: the preference store and the data dir without a home.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/platform.hpp"
#include "tests/trust/kill_points.hpp"

namespace fs = std::filesystem;

namespace {

struct PlatformFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Sets environment variables for one test and puts the old values back.
class Env {
  public:
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Env() {
        for (auto& [name, old] : saved_)
            old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(PlatformFiles, AFailedPreferenceWriteLeavesTheOldFile) {
    engine::Preferences prefs(dir / "prefs.txt");
    prefs.set_float("宽度缩放", 1.125f);
    const std::string before = read(dir / "prefs.txt");
    // A full disk: writes past 8 bytes fail with EFBIG.
    const auto outcome =
        trust::run_with_file_size_limit([&] { prefs.set_string("名字", std::string(100, 'x')); }, 8, true);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exit_code, 3) << "the failed write must throw";
    EXPECT_EQ(read(dir / "prefs.txt"), before);
    int others = 0;
    for (const auto& e : fs::directory_iterator(dir)) others += e.path().filename() != "prefs.txt";
    EXPECT_EQ(others, 0) << "no temporary file is left";
}

// Start-up sets "宽度缩放" every time: the same value again must not wait on the disk for nothing.
TEST_F(PlatformFiles, SettingTheValueAKeyHasWritesNothing) {
    const fs::path file = dir / "prefs.txt";
    engine::Preferences prefs(file);
    auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_ino;
    };
    prefs.set_float("宽度缩放", 1.125f);
    const auto written = inode();
    engine::Preferences again(file);
    again.set_float("宽度缩放", 1.125f);
    again.set_string("宽度缩放", "1.125");
    EXPECT_EQ(inode(), written) << "the file was replaced with the same content";
    again.set_float("宽度缩放", 0.5f);  // a change is written (a new file renamed over the old)
    EXPECT_NE(inode(), written);
    EXPECT_FLOAT_EQ(engine::Preferences(file).get_float("宽度缩放"), 0.5f);
}

TEST_F(PlatformFiles, UnreadablePreferencesStartEmptyAndAreReplaced) {
    ASSERT_EQ(::mkfifo((dir / "prefs.txt").c_str(), 0600), 0);  // would block a plain open
    engine::Preferences prefs(dir / "prefs.txt");
    EXPECT_FALSE(prefs.has("宽度缩放"));
    prefs.set_float("宽度缩放", 0.5f);
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.txt"));
    EXPECT_FLOAT_EQ(engine::Preferences(dir / "prefs.txt").get_float("宽度缩放"), 0.5f);
}

// Without a home the data dir is a folder of the shared temp dir, which another user could have
// made first to read or plant the saves.
TEST_F(PlatformFiles, WithoutAHomeTheDataDirIsAPrivateFolderOfTheTempDir) {
    Env env;
    env.set("HOME", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    env.set("TMPDIR", dir.c_str());
    const fs::path own = dir / "xianlu";
    EXPECT_EQ(engine::default_data_dir(), own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(engine::default_data_dir(), own);  // one made earlier by this user is taken
    ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
    EXPECT_EQ(engine::default_data_dir(), own);  // and closed to others again
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::remove(own);
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", own);
    EXPECT_THROW(engine::default_data_dir(), std::runtime_error);

    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the folder to another user";
    fs::remove(own);
    fs::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), 12345, 12345), 0);
    EXPECT_THROW(engine::default_data_dir(), std::runtime_error);
}
