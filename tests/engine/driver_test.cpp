#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/frontends.hpp"
#include "engine/process.hpp"
#include "tests/engine/sample_panel.hpp"

using namespace engine;

namespace {
TestDriverOptions sample_assets() {
    return {.assets_root = XIANLU_SOURCE_ASSETS};
}

struct SampleTest : ::testing::Test {
    TestDriver d{sample_assets()};
    Node& panel = show_sample_panel(d.scene());
};
}  // namespace

TEST_F(SampleTest, VerbsFindByNameLabelAndPath) {
    d.frames(1);
    auto buttons = d.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].name, "下一年");
    EXPECT_TRUE(buttons[0].enabled);
    EXPECT_EQ(buttons[1].label, "结束吧");
    EXPECT_FALSE(buttons[1].enabled);

    d.tap("下一年");               // by node name
    d.tap("操作按钮列表/下一年");  // by path
    EXPECT_EQ(d.texts("日志列表").back(), "8岁：你平平安安地过了一年。");
    EXPECT_THROW(d.tap("结束吧"), DriverError);  // by label, but disabled
    EXPECT_THROW(d.tap("没有的按钮"), DriverError);
    EXPECT_FALSE(d.tap_if("没有的按钮"));

    d.type("名字", "<color=#ff0000>韩立</color>");
    EXPECT_EQ(d.text("名字"), "<color=#");  // the template's limit of 8
    d.type("名字", "韩立");
    EXPECT_EQ(d.text("标题"), "韩立");
    d.tap("下一年");
    EXPECT_EQ(d.texts("日志列表").back(), "9岁：韩立平平安安地过了一年。");
    EXPECT_NE(d.dump("操作按钮列表").find("结束 [button*] \"结束吧\""), std::string::npos);
}

TEST_F(SampleTest, ScriptLinesAndRegisteredVerbs) {
    Driver::register_verb("ad", [](Driver& drv, std::string_view args) {
        if (args != "ok" && args != "skip" && args != "fail")
            throw DriverError("ad: expected ok, skip or fail");
        drv.out() << "ad " << args << '\n';
    });
    std::istringstream script(
        "# comment\nframes 2\ntap 下一年\ntext 7岁\nad ok\nbuttons\nbogus\ntap 下一年\n");
    EXPECT_EQ(d.run_script(script, /*strict=*/false), 0);
    std::string out = d.output();
    EXPECT_NE(out.find("ad ok\n"), std::string::npos);
    EXPECT_NE(out.find("下一年\t下一年\n结束\t结束吧\t*\n"), std::string::npos);
    EXPECT_NE(out.find("error: line 7: unknown command \"bogus\""), std::string::npos);
    EXPECT_EQ(d.texts("日志列表").size(), 4u);  // the script went on after the error
    std::istringstream strict("tap 结束吧\ntap 下一年\n");
    EXPECT_EQ(d.run_script(strict, true), 1);
    EXPECT_EQ(d.texts("日志列表").size(), 4u);  // stopped at the first error
}

TEST_F(SampleTest, TextModeNumbersPressableButtons) {
    std::istringstream in("1\n\n");
    std::ostringstream out;
    TextModeWords words;  // the words a game gives text mode
    words.input = "[输入]";
    words.header = [](Scene&) { return std::string("状态行\n"); };
    EXPECT_EQ(run_text_mode(d.scene(), in, out, words), 0);  // end of input: a clean exit
    std::string s = out.str();
    EXPECT_NE(s.find("[1] 下一年"), std::string::npos);
    EXPECT_NE(s.find("[-] 结束吧"), std::string::npos);
    EXPECT_NE(s.find("8岁：你平平安安地过了一年。"), std::string::npos);  // Enter pressed the bound key
    EXPECT_NE(s.find("[输入] （输入名字）"), std::string::npos);
    EXPECT_EQ(s.rfind("状态行\n", 0), 0u);  // the game's header on top
    // Reading order: the title comes before the log, the log before the buttons.
    std::string screen = text_mode_screen(d.scene());
    EXPECT_LT(screen.find("仙路"), screen.find("1岁"));
    EXPECT_LT(screen.find("1岁"), screen.find("[1] 下一年"));
}

TEST(Driver, StrictContainmentFailsTheVerb) {
    TestDriver d;
    auto root = std::make_unique<Node>("面板");
    Node& b = root->create_child("坏按钮");
    b.add<Button>().on_press([] { throw std::runtime_error("按下就坏"); });
    b.add<Text>().text("坏");
    d.show(std::move(root));
    try {
        d.tap("坏");
        ADD_FAILURE() << "no error";
    } catch (const ContainedError& e) {
        EXPECT_NE(std::string(e.what()).find("按下就坏"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("面板/坏按钮"), std::string::npos);
    }
}

TEST(Driver, DragMovesOverTheTarget) {
    struct Follow : Component, DragHandler {
        Node* dropped = nullptr;
        void on_drag_start(const PointerEvent&) override { node().get<CanvasGroup>()->blocks_hits(false); }
        void on_drag(const PointerEvent& e) override {
            node().anchored_position(node().anchored_position() + e.delta);
        }
        void on_drop(const PointerEvent& e) override {
            dropped = e.hit;
            node().get<CanvasGroup>()->blocks_hits(true);
        }
    };
    TestDriver d;
    auto root = std::make_unique<Node>("战斗");
    Node& cell = root->create_child("3");
    cell.anchored_position({300, 300});
    cell.add<Image>();
    Node& unit = root->create_child("主角");
    unit.add<Image>();
    unit.add<CanvasGroup>();
    auto& f = unit.add<Follow>();
    d.show(std::move(root));
    d.drag("主角", "3");
    EXPECT_EQ(f.dropped, d.scene().root().find("战斗/3"));
}

TEST_F(SampleTest, ShotRendersChinese) {
    d.tap("下一年");
    std::string file = ::testing::TempDir() + "xianlu_sample_shot.png";
    d.shot(file);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 1080);
    // The title "仙路" is drawn in the accent colour near the top centre.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    int accent = 0;
    for (int y = 40; y < 110; ++y)
        for (int x = 200; x < 340; ++x) {
            auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[0] > 150 && p[1] > 120 && p[2] < 140) ++accent;
        }
    EXPECT_GT(accent, 100);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(TemplateCheck, ReportsMissingNamesAndBrokenTemplates) {
    TestDriver d;
    auto root = d.scene().assets().root();
    std::filesystem::create_directories(root / "UI");
    std::filesystem::create_directories(root / "面板");
    std::ofstream(root / "UI/单位.xml")
        << "<node name=\"单位\"><node name=\"血\"><node name=\"境界\"><text>练气</text></node></node></node>";
    std::ofstream(root / "面板/坏.xml") << "<node>\n<text sise=\"3\"/></node>";
    declare_template_names("UI/单位", {"血/境界", "血/血1"});
    // What other tests of this process declared is missing here too; only this test's count.
    std::vector<std::string> problems;
    for (auto& p : check_templates(root, {"面板", "UI"}))
        if (p.find("looked up by engine/driver_test.cpp") != std::string::npos || p.rfind("面板/坏", 0) == 0)
            problems.push_back(p);
    ASSERT_EQ(problems.size(), 2u);
    std::string all = problems[0] + "\n" + problems[1];
    EXPECT_NE(all.find("UI/单位: no node \"血/血1\" (looked up by engine/driver_test.cpp"),
              std::string::npos);
    EXPECT_NE(all.find("面板/坏.xml:2"), std::string::npos);
}

TEST(Platform, PreferencesPersistAndLinksArePrinted) {
    TestDriver d;
    auto& p = d.platform();
    EXPECT_TRUE(std::filesystem::is_directory(p.data_dir()));
    p.preferences().set_float("宽度缩放", 0.5f);
    p.preferences().set_string("名字", "a=b\nc");
    Preferences again(p.preferences().file());
    EXPECT_FLOAT_EQ(again.get_float("宽度缩放"), 0.5f);
    EXPECT_EQ(again.get_string("名字"), "a=b\nc");
    EXPECT_EQ(again.get_int("没有", 7), 7);
    EXPECT_TRUE(p.open_link("https://example.org/a b;rm -rf ~"));
    ASSERT_EQ(p.opened_links().size(), 1u);
    EXPECT_FALSE(p.open_link("file:///etc/passwd"));  // only web links go to an opener
    // A program that cannot be started is reported, not taken for an opened link.
    EXPECT_TRUE(detail::spawn_detached({"true"}));
    EXPECT_FALSE(detail::spawn_detached({"/nonexistent/xianlu-opener"}));
    p.toast("已复制");
    EXPECT_EQ(d.scene().visible_toasts(), (std::vector<std::string>{"已复制"}));
    d.seconds(2.1);
    EXPECT_TRUE(d.scene().visible_toasts().empty());
    // Pressed again and again: one toast per message, the newest few.
    for (const char* m : {"甲", "乙", "甲", "丙", "丁", "丁"}) p.toast(m);
    EXPECT_EQ(d.scene().visible_toasts(), (std::vector<std::string>{"甲", "丙", "丁"}));
}

// A program started now and answered later (the font search beside start-up): its output, nothing
// for one that fails or cannot start, and an unanswered one is still waited for.
TEST(Platform, AProgramRunsBesideTheCallerUntilItsAnswerIsNeeded) {
    detail::Capture echo({"printf", "%s\\n", "文泉驿"});
    detail::Capture fails({"false"}), missing({"/nonexistent/xianlu-helper"});
    EXPECT_EQ(echo.finish(), std::optional<std::string>("文泉驿\n"));
    EXPECT_EQ(echo.finish(), std::nullopt);  // answered once
    EXPECT_EQ(fails.finish(), std::nullopt);
    EXPECT_EQ(missing.finish(), std::nullopt);
    EXPECT_EQ(detail::run_capture({"printf", "x"}), std::optional<std::string>("x"));
    // Destroyed unanswered, it is waited for: the program has run to its end.
    const auto done =
        std::filesystem::temp_directory_path() / ("xianlu-capture-" + std::to_string(::getpid()));
    std::filesystem::remove(done);
    { detail::Capture unanswered({"sh", "-c", "sleep 0.05; : > \"$0\"", done.string()}); }
    EXPECT_TRUE(std::filesystem::exists(done));
    std::filesystem::remove(done);
    // The scene's font comes from the same search as find_cjk_font.
    Scene scene{SceneOptions{}};
    EXPECT_EQ(scene.fonts().file(), Fonts::find_cjk_font());
    EXPECT_EQ(scene.fonts().available(), !Fonts::find_cjk_font().empty());
}

TEST_F(SampleTest, WindowLoopRunsUnderTheOffscreenDriver) {
    // The window front end draws real frames with SDL's offscreen video driver (no display needed).
    EXPECT_EQ(run_window(d.scene(), {360, 720}, "仙路", 3), 0);
    EXPECT_EQ(d.scene().window_size(), (Vec2{360, 720}));
}

// A side panel that covers most of the screen, not all: what lies under it cannot be pressed in
// the window, so the driver and text mode do not offer it either; a button the panel covers only
// in part stays pressable.
TEST(Driver, ButtonsUnderAPanelAreNotPressable) {
    TestDriver d;
    auto page = std::make_unique<Node>("页");
    page->anchors({0, 0}, {1, 1});
    page->size({0, 0});
    int pressed = 0;
    auto button = [&](const char* name, Vec2 pos) {
        Node& b = page->create_child(name);
        b.anchored_position(pos);
        b.size({300, 100});
        b.add<Button>().on_press([&] { ++pressed; });
        b.add<Text>().text(name);
    };
    button("背后", {0, 0});        // wholly under the panel
    button("半露", {-300, 1030});  // its top part sticks out above the panel's top edge
    Node& panel = page->create_child("财富");
    panel.anchors({0, 0}, {1, 1});  // all but the top 80 units of the screen
    panel.pivot({0.5f, 0});
    panel.size({0, -80});
    panel.add<Image>().color({0x16, 0x1a, 0x21, 0xff});
    d.show(std::move(page));
    d.frames(1);
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& b : d.buttons()) out.push_back(b.name);
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"半露"});
    EXPECT_FALSE(d.tap_if("背后"));
    d.tap("半露");
    EXPECT_EQ(pressed, 1);
    std::string screen = text_mode_screen(d.scene());
    EXPECT_NE(screen.find("[1] 半露"), std::string::npos);
    EXPECT_EQ(screen.find("背后"), std::string::npos);
    // With the panel gone the button behind it is offered again.
    d.scene().root().find_descendant("财富")->set_active(false);
    EXPECT_EQ(pressed, 1);
    d.tap("背后");
    EXPECT_EQ(pressed, 2);
}
