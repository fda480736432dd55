// Script lines that are refused: each is an error naming its line, and a refused line changes
// nothing (no frame runs, no button is pressed). Failures of the run itself (a shot that cannot be
// written, output that goes nowhere, a script that cannot be read) end a strict run with status 1.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "engine/engine.hpp"
#include "tests/engine/sample_panel.hpp"

using namespace engine;

namespace {
struct ScriptLines : ::testing::Test {
    TestDriver d{{.assets_root = XIANLU_SOURCE_ASSETS}};
    Node& panel = show_sample_panel(d.scene());
    size_t log_lines() { return d.texts("日志列表").size(); }
    const size_t first_lines = log_lines();  // a press of 下一年 adds one
};

// Gives its text, then fails as a disk would.
struct FailingAfter : std::streambuf {
    std::string text;
    explicit FailingAfter(std::string t) : text(std::move(t)) {
        setg(text.data(), text.data(), text.data() + text.size());
    }
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};
}  // namespace

TEST_F(ScriptLines, BadLinesAreRefusedBeforeTheyAct) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {
             Case{"frames 1e10", "frames 1e10: not a sensible count"},
             Case{"frames inf", "frames: \"inf\" is not a number"},
             Case{"frames nan", "frames: \"nan\" is not a number"},
             Case{"frames -1", "frames -1: not a sensible count"},
             Case{"frames 2.5", "frames 2.5: not a sensible count"},
             Case{"frames 0x10", "frames: \"0x10\" is not a number"},
             Case{"frames 1000001", "not a sensible count"},
             Case{"frames", "missing frame count"},
             Case{"frames 2 3", "frames: unexpected \"3\""},
             Case{"seconds inf", "seconds: \"inf\" is not a number"},
             Case{"seconds 1e9", "not a sensible time"},
             Case{"seconds -1", "not a sensible time"},
             Case{"seconds 1s", "seconds: \"1s\" is not a number"},
             Case{"tap 下一年 再来", "tap: unexpected \"再来\""},
             Case{"tap? 下一年 再来", "tap?: unexpected \"再来\""},
             Case{"tap \"下一年", "unclosed quote"},
             Case{"tap", "missing button name"},
             Case{"drag 下一年", "missing node to drop on"},
             Case{"drag 下一年 标题 日志列表", "drag: unexpected \"日志列表\""},
             Case{"text 标题 多", "text: unexpected \"多\""},
             Case{"texts 日志列表 多", "texts: unexpected \"多\""},
             Case{"buttons all", "buttons: unexpected \"all\""},
             Case{"dump \"标题\" 多", "dump: unexpected \"多\""},
             Case{"shot", "shot: missing file name"},
             Case{"bogus 1", "unknown command \"bogus\""},
         }) {
        SCOPED_TRACE(c.line);
        const double before = d.scene().time();
        const size_t lines = log_lines();
        try {
            d.run_line(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const DriverError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(d.scene().time(), before);
        EXPECT_EQ(log_lines(), lines);
    }
    // The accepted forms still run.
    d.run_line("frames 1.0");
    d.run_line("seconds 0.5");
    d.run_line("tap \"下一年\"");
    EXPECT_EQ(log_lines(), first_lines + 1);
}

TEST_F(ScriptLines, AByteOrderMarkOpensTheFirstLineOnly) {
    std::istringstream script("\xEF\xBB\xBFtap 下一年\n\xEF\xBB\xBFtap 下一年\n");
    EXPECT_EQ(d.run_script(script, /*strict=*/false), 0);
    EXPECT_EQ(log_lines(), first_lines + 1);
    EXPECT_EQ(d.output().find("error: line 1"), std::string::npos) << d.output();
    EXPECT_NE(d.output().find("error: line 2: unknown command"), std::string::npos) << d.output();
}

TEST_F(ScriptLines, FailuresOfTheRunEndAStrictRun) {
    std::istringstream full("frames 1\nshot /dev/full\ntap 下一年\n");
    EXPECT_EQ(d.run_script(full, /*strict=*/true), 1);
    EXPECT_NE(d.output().find("error: line 2: shot /dev/full: cannot write /dev/full"), std::string::npos)
        << d.output();
    EXPECT_EQ(log_lines(), first_lines);  // the run stopped there

    FailingAfter broken("tap 下一年\n");
    std::istream unreadable(&broken);
    EXPECT_EQ(d.run_script(unreadable, /*strict=*/true), 1);
    EXPECT_NE(d.output().find("error: line 2: the script could not be read further"), std::string::npos)
        << d.output();
    EXPECT_EQ(log_lines(), first_lines + 1);

    std::ostream nowhere(nullptr);  // every write fails
    Driver lost(d.scene(), nowhere);
    std::istringstream buttons("buttons\n");
    EXPECT_EQ(lost.run_script(buttons, /*strict=*/false), 1);
}
