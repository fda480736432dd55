// Preferences written off the frame: gathered for a second, the newest values winning, the last
// change written at quit.
#include <gtest/gtest.h>

#include "engine/platform.hpp"
#include "engine/driver.hpp"
#include "engine/scene.hpp"

using namespace engine;

TEST(PreferencesLater, ManyChangesInASecondAreOneWrite_TheLastWins_AQuitFlushes) {
    TestDriver d;
    Preferences& prefs = d.platform().preferences();
    prefs.write_later(1.0, true);
    const auto file = prefs.file();
    const int before = prefs.writes();

    for (int i = 0; i <= 50; ++i) {  // 50 frames: 0.83 s of the virtual clock
        prefs.set_int("字号", i);
        prefs.set_string("窗口", std::to_string(i) + ",0,540,1080");
        d.frames(1);
    }
    EXPECT_EQ(prefs.writes(), before);
    EXPECT_FALSE(Preferences(file).has("字号"));
    // With nothing else to do, the window would sleep no longer than until the write is due.
    const double idle = d.scene().idle_seconds();
    EXPECT_GT(idle, 0);
    EXPECT_LE(idle, 1.0 - 50.0 / 60 + 1e-6);

    d.seconds(0.2);  // a second after the first change: handed to the writer
    prefs.flush();   // waits for the background write; nothing more is pending
    EXPECT_EQ(prefs.writes(), before + 1);
    EXPECT_EQ(Preferences(file).get_int("字号"), 50);
    EXPECT_EQ(Preferences(file).get_string("窗口"), "50,0,540,1080");

    // Nothing changed: nothing written, however long the game runs.
    d.seconds(3);
    EXPECT_EQ(prefs.writes(), before + 1);
    EXPECT_LT(d.scene().idle_seconds(), 0);

    // The game quits half a second after a change: the change is written all the same.
    {
        Preferences last(file);
        last.write_later(1.0, true);
        last.set_string("主题", "纸");
        last.tick(10.0);
        last.tick(10.5);
        EXPECT_EQ(last.writes(), 0);
    }
    EXPECT_EQ(Preferences(file).get_string("主题"), "纸");
    EXPECT_EQ(Preferences(file).get_int("字号"), 50);
}

TEST(PreferencesLater, AFailedLaterWriteIsToldOnTheFramesThreadAndTheNextChangeTriesAgain) {
    TestDriver d;
    Preferences& prefs = d.platform().preferences();
    prefs.write_later(1.0, false);
    const auto file = prefs.file();
    std::vector<std::string> told;
    prefs.on_write_failed([&](const std::string& why) { told.push_back(why); });
    // A folder where the file should be: the rename cannot replace it.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    prefs.set_string("主题", "纸");
    d.seconds(1.1);
    d.frames(1);
    ASSERT_EQ(told.size(), 1u);
    std::filesystem::remove(file);
    prefs.set_string("主题", "墨");
    d.seconds(1.1);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(Preferences(file).get_string("主题"), "墨");
}

TEST(PreferencesLater, TheScriptsFlushWaitsForTheSettingsToo) {
    TestDriver d;
    Preferences& prefs = d.platform().preferences();
    prefs.write_later(1.0, true);
    prefs.set_int("字号", 7);
    d.run_line("flush");  // well before the second is over
    EXPECT_EQ(Preferences(prefs.file()).get_int("字号"), 7);
}

// Written on the frame's thread (the browser): the written file is handed on to the lasting storage
// at once, once a write, as a save is; nothing while the change still gathers.
TEST(PreferencesLater, AWriteOnTheFramesThreadReachesTheLastingStorage) {
    TestDriver d;
    Preferences& prefs = d.platform().preferences();
    prefs.write_later(1.0, false);
    int persisted = 0;
    const auto before = set_persist_files([&] { ++persisted; });
    prefs.set_string("读屏模式", "1");
    prefs.tick(10.0);
    prefs.tick(10.5);
    EXPECT_EQ(persisted, 0);
    prefs.tick(11.0);
    EXPECT_EQ(persisted, 1);
    EXPECT_EQ(Preferences(prefs.file()).get_string("读屏模式"), "1");
    prefs.tick(12.0);
    EXPECT_EQ(persisted, 1);
    set_persist_files(before);
}
