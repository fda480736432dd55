// The player's settings in the preference store: defaults, round trip, damage falls back and heals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform.hpp"
#include "framework/settings.hpp"

namespace fs = std::filesystem;

namespace {
// Tests reading and writing the settings through an engine::Preferences on a real file in a
// temporary folder. Tests that check persistence open a second store on the same file, so the
// values come from disk and not from the object that wrote them. The fixture's write and read
// bypass the store, to plant damaged text and to show the file when a check fails.
class Settings : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path file;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
        file = dir / "prefs.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
}  // namespace

TEST_F(Settings, NoFileGivesTheDefaultsWithoutANotice) {
    engine::Preferences 存储(file);
    const auto 结果 = 读取设置(存储);
    EXPECT_EQ(结果.值, 设置{});
    EXPECT_FALSE(结果.已恢复默认);
    EXPECT_FALSE(fs::exists(file)) << "nothing to heal, nothing written";
}

TEST_F(Settings, RoundTripThroughTheFileKeepsOtherKeys) {
    {
        engine::Preferences 存储(file);
        // A key that is not among the settings: 写入设置 must leave it in place. 1.125 is exact in
        // binary.
        存储.set_float("宽度缩放", 1.125f);
        设置 值;
        值.字号 = "特大";
        值.自动速度 = 8;
        值.战斗节奏 = "慢";
        值.减少动画 = true;
        值.主题 = "纸";
        值.全屏 = true;
        值.读屏模式 = true;
        值.合并无事之年 = true;
        值.音乐 = 0;
        值.音效 = 100;
        值.静音 = true;
        值.震动 = false;  // on by default: off is the one to keep
        写入设置(存储, 值);
    }
    engine::Preferences 再读(file);
    const auto 结果 = 读取设置(再读);
    EXPECT_FALSE(结果.已恢复默认);
    EXPECT_EQ(结果.值.字号, "特大");
    EXPECT_EQ(结果.值.自动速度, 8);
    EXPECT_EQ(结果.值.战斗节奏, "慢");
    EXPECT_TRUE(结果.值.减少动画);
    EXPECT_EQ(结果.值.主题, "纸");
    EXPECT_TRUE(结果.值.全屏);
    EXPECT_TRUE(结果.值.读屏模式);
    EXPECT_TRUE(结果.值.合并无事之年);
    EXPECT_EQ(结果.值.音乐, 0);
    EXPECT_EQ(结果.值.音效, 100);
    EXPECT_TRUE(结果.值.静音);
    EXPECT_FALSE(结果.值.震动);
    EXPECT_FLOAT_EQ(再读.get_float("宽度缩放"), 1.125f);
}

// Each damaged file: the bad value falls back alone, the others stay, and the file is healed.
TEST_F(Settings, DamageFallsBackToTheDefaultsAndIsRewritten) {
    struct Case {
        const char* text;
        设置 expected;
    };
    // Each expected value differs from the defaults in one field, the good line that stands beside
    // the bad one.
    设置 纸;
    纸.主题 = "纸";
    设置 慢;
    慢.战斗节奏 = "慢";
    // In the second row 自动速度=3 is refused and returns to its default while 主题=纸 is kept, so the
    // result equals 纸. Rows with only a bad line expect plain defaults.
    const Case cases[] = {
        {"字号=巨\n主题=纸\n", 纸},
        {"自动速度=3\n主题=纸\n", 纸},
        {"自动速度=4x\n战斗节奏=慢\n", 慢},
        {"自动速度=-1\n", {}},
        {"自动速度=99999999999999\n", {}},
        {"减少动画=2\n", {}},
        {"全屏=yes\n", {}},
        {"读屏模式=on\n", {}},
        {"合并无事之年=开\n", {}},
        {"震动=关\n", {}},
        {"主题=\n", {}},
        {"\x01\x02garbage without equals\n主题=纸\n", 纸},
        {"音乐=101\n主题=纸\n", 纸},
        {"音效=-1\n", {}},
        {"音乐= 60\n", {}},
        {"静音=2\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        engine::Preferences 存储(file);
        const auto 结果 = 读取设置(存储);
        EXPECT_TRUE(结果.已恢复默认);
        EXPECT_EQ(结果.值, c.expected);
        // Nothing here calls 写入设置, so the repair has to come from 读取设置 itself. The second read
        // must give the same values without the notice, or the player would be told again at the
        // next start.
        engine::Preferences 再读(file);
        EXPECT_FALSE(再读.damaged());
        const auto 再次 = 读取设置(再读);
        EXPECT_FALSE(再次.已恢复默认) << read();
        EXPECT_EQ(再次.值, c.expected);
    }
}

// Every option the panel offers, taken alone, is written and read back as itself: a new setting's
// line cannot offer a choice the file would not keep.
TEST_F(Settings, EveryOptionOfTheListRoundTripsThroughTheFile) {
    const auto 选项 = 设置选项名称();
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(选项.empty());
    for (const auto& 名 : 选项) {
        SCOPED_TRACE(名);
        设置 值;
        ASSERT_TRUE(选用选项(值, 名));
        // The name splits at its last underscore, so a key may hold underscores but a value may
        // not: 主题_纸 would give the key 主题 and the value 纸.
        const std::string 键 = 名.substr(0, 名.rfind('_'));
        EXPECT_EQ(选中选项(值, 键), 名);
        // Each option starts with no file, so nothing the previous one wrote can stand in for it.
        fs::remove(file);
        {
            engine::Preferences 存储(file);
            写入设置(存储, 值);
        }
        engine::Preferences 再读(file);
        const auto 结果 = 读取设置(再读);
        EXPECT_FALSE(结果.已恢复默认) << read();
        EXPECT_EQ(结果.值, 值);
        // The raw text in the file must be the part after the underscore, so renaming an option
        // also changes what is stored.
        EXPECT_EQ(再读.get_string(键), 名.substr(名.rfind('_') + 1));
    }
}

// Only the standard size has a fixed factor; the larger two need only keep their order.
TEST_F(Settings, TextSizesScaleUpInOrder) {
    EXPECT_FLOAT_EQ(字号倍数("标准"), 1.0f);
    EXPECT_GT(字号倍数("大"), 字号倍数("标准"));
    EXPECT_GT(字号倍数("特大"), 字号倍数("大"));
}
