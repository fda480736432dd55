// Text mode as a player meets it: the top screen alone, keys that stay put, only what changed after
// a press, toasts once, and the lines a player types.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.hpp"
#include "engine/frontends.hpp"
#include "engine/text_page.hpp"
#include "engine/text_screen.hpp"
#include "engine/text_view.hpp"
#include "tests/engine/sample_panel.hpp"

using namespace engine;

namespace {
size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

Node& add_text(Node& parent, const std::string& name, const std::string& text, Vec2 pos) {
    Node& n = parent.create_child(name);
    n.anchored_position(pos);
    n.size({600, 80});
    n.add<Text>().text(text);
    return n;
}

Button& add_button(Node& parent, const std::string& name, Vec2 pos, const std::string& key, int* pressed) {
    Node& n = parent.create_child(name);
    n.anchored_position(pos);
    n.size({300, 100});
    auto& b = n.add<Button>();
    b.key(key);
    b.on_press([pressed] { ++*pressed; });
    n.add<Text>().text(name);
    return b;
}

// A page that is a screen with a status line: a text, its year's buttons, a list of entries, and a
// side panel (a screen of its own) that is shut until a test opens it.
struct Page : ::testing::Test {
    TestDriver d;
    int next = 0, settings = 0, bought = 0, closed = 0, opened = 0;
    Node* page = nullptr;
    Node* panel = nullptr;
    Node* list = nullptr;
    Node* log = nullptr;

    void SetUp() override {
        auto root = std::make_unique<Node>("页");
        root->anchors({0, 0}, {1, 1});
        root->size({0, 0});
        auto& view = root->add<TextView>();
        view.title("页");
        view.status([this] { return "第" + std::to_string(next) + "年"; });
        add_text(*root, "字", "页上的字", {0, 900});
        add_button(*root, "设置", {-300, 700}, "", &settings);
        add_button(*root, "下一年", {0, -900}, "n", &next).on_press([this] {
            d.scene().show_toast("又过了一年");
            add_text(*log, "日志" + std::to_string(next), std::to_string(next) + "岁：平安",
                     {0, -600 + 60.f * next});
        });
        Node& l = root->create_child("列表");
        l.anchored_position({0, 200});
        l.size({900, 300});
        l.add<VerticalLayout>();
        for (const char* thing : {"物一", "物二", "物三"}) {
            Node& entry = l.create_child(thing);
            entry.size({900, 100});
            add_text(entry, "介绍", thing, {-150, 0});
            add_button(entry, "购买", {300, 0}, "b", &bought);
        }
        l.child(2).at("购买").get<Button>()->interactable(false);  // too dear
        add_button(*root, "打开", {300, 700}, "o", &opened).on_press([this] { panel->set_active(true); });
        log = &root->create_child("日志");
        Node& p = root->create_child("面板");
        p.anchors({0, 0}, {1, 1});
        p.size({0, -200});
        p.add<Image>().color({0x16, 0x1a, 0x21, 0xff});
        p.add<TextView>().title("面板");
        add_text(p, "面板字", "面板里的字", {0, 600});
        add_button(p, "关闭", {300, 800}, "", &closed).on_press([this] { panel->set_active(false); });
        p.at("关闭").get<Button>()->back(true);
        p.set_active(false);
        page = &d.show(std::move(root));
        panel = page->find("面板");
        list = page->find("列表");
        d.frames(1);
    }
    std::string screen() { return text_mode_screen(d.scene()); }
};

TEST_F(Page, TheTopScreenAloneUnderItsPageStatusLine) {
    std::string s = screen();
    EXPECT_EQ(s.rfind("页\n第0年\n", 0), 0u) << s;  // where the player is, then the status line
    EXPECT_NE(s.find("页上的字"), std::string::npos);
    EXPECT_NE(s.find("[n] 下一年"), std::string::npos);

    panel->set_active(true);
    s = screen();
    EXPECT_EQ(s.rfind("面板\n第0年\n", 0), 0u) << s;  // the page beneath is its status line only
    EXPECT_NE(s.find("面板里的字"), std::string::npos);
    EXPECT_NE(s.find("[0] 关闭"), std::string::npos);  // a back button's key
    for (const char* beneath : {"页上的字", "下一年", "物一", "设置"})
        EXPECT_EQ(s.find(beneath), std::string::npos) << beneath << " shows through:\n" << s;
}

TEST_F(Page, KeysStayWhateverElseIsOffered) {
    std::string s = screen();
    EXPECT_NE(s.find("[1] 设置"), std::string::npos) << s;
    // An entry's button sits with the entry, numbered by its place, its word after what the entry
    // is; a dimmed one keeps its key.
    EXPECT_NE(s.find("[b1] 物一　购买\n"), std::string::npos) << s;
    EXPECT_NE(s.find("[b2] 物二　购买\n"), std::string::npos);
    EXPECT_NE(s.find("[-] 物三　购买\n"), std::string::npos);
    // An offer above everything (a revive, with its own key as the game gives its feed buttons)
    // moves nothing the player knows.
    int premium = 0;
    Button& offer = add_button(*page, "复活", {0, 1000}, "r", &premium);
    add_text(offer.node(), "标记", "广告", {100, 0});
    d.frames(1);
    s = screen();
    EXPECT_NE(s.find("[n] 下一年"), std::string::npos) << s;
    EXPECT_NE(s.find("[b2] 物二　购买"), std::string::npos);
    EXPECT_NE(s.find("[r] 复活（广告）"), std::string::npos);  // the mark inside a button is read too
    EXPECT_NE(s.find("[1] 设置"), std::string::npos);
}

TEST_F(Page, APressPrintsWhatChangedAndToastsOnce) {
    std::istringstream in("n\nb2\nb3\nn\no\n0\nl\n");
    std::ostringstream out;
    TextModeWords words;
    words.toast = "提示：";
    EXPECT_EQ(run_text_mode(d.scene(), in, out, words), 0);
    std::string s = out.str();
    EXPECT_EQ(next, 2);
    EXPECT_EQ(bought, 1);  // b3 is dimmed: refused, not pressed
    // The first screen and `l`, not every press, nor the page again when a panel over it shuts.
    EXPECT_EQ(count(s, "页上的字"), 2u) << s;
    EXPECT_EQ(count(s, "面板里的字"), 1u);
    // Back on the page: where; its keys, unchanged, are not read again. The buttons come with the
    // first screen and `l` only: no press changed them.
    EXPECT_NE(s.find("\n> 页\n> "), std::string::npos) << s;
    EXPECT_EQ(count(s, "[n] 下一年\n"), 2u) << s;
    EXPECT_EQ(count(s, "1岁：平安"), 2u) << s;  // when it came, and in `l`
    EXPECT_EQ(count(s, "第2年\n"), 3u);         // the status line when it changed, under the panel, in `l`
    // A toast is told once where it happened, though it stays on screen over several prompts.
    EXPECT_EQ(count(s, "提示：又过了一年"), 2u) << s;  // one a year
    EXPECT_LT(s.find("提示：又过了一年"), s.find("1岁：平安"));
    EXPECT_EQ(s.find("─"), std::string::npos);  // no box-drawing rules for a screen reader to read
    EXPECT_EQ(s.find('\x1b'), std::string::npos);
}

// A row of options read as one choice, and a row that is not offered at all.
TEST_F(Page, AChoiceSaysItsNameAndTheCurrentOneASkippedRowNothing) {
    int picked = 0;
    for (const char* row : {"速度", "外观"}) {
        Node& r = page->create_child(row);
        r.anchored_position({0, row == std::string("速度") ? -300.f : -450.f});
        r.size({900, 120});
        r.add<HorizontalLayout>();
        add_text(r, "标题", std::string(row) + "的标题", {0, 0});
        for (const char* option : {"慢", "快"}) add_button(r, option, {0, 0}, "", &picked);
        if (row == std::string("速度")) {
            r.add<TextView>().choice("速度");
            r.at("快").get<Button>()->selected(true);
        } else {
            r.add<TextView>().skip(true);
        }
    }
    d.frames(1);
    TextModeWords words;
    words.current = "（当前）";
    const std::string s = read_text_screen(d.scene(), words).whole();
    EXPECT_NE(s.find("] 速度：慢\n"), std::string::npos) << s;
    EXPECT_NE(s.find("] 速度：快（当前）\n"), std::string::npos) << s;
    for (const char* absent : {"速度的标题", "外观", "[1] 慢", "] 快\n"})
        EXPECT_EQ(s.find(absent), std::string::npos) << absent << "\n" << s;
}

// The page a screen reader reads beside the canvas: the same screen as text mode, its buttons as
// actions, what is new said once, and its presses pressing the game's buttons.
TEST_F(Page, TheTextPageMirrorsTheScreenAndSaysWhatIsNewOnce) {
    TextModeWords words;
    words.toast = "提示：";
    TextPage mirror(words);
    const std::string first = mirror.update(d.scene());
    EXPECT_EQ(first.rfind("{\"title\":\"页\",\"lines\":[{\"text\":\"第0年\"}", 0), 0u) << first;
    EXPECT_NE(
        first.find(
            "{\"text\":\"[n] 下一年\",\"actions\":[{\"key\":\"n\",\"label\":\"下一年\",\"can\":true}]}"),
        std::string::npos)
        << first;
    EXPECT_NE(first.find("\"label\":\"物三　购买\",\"can\":false"), std::string::npos) << first;
    EXPECT_NE(first.find("\"say\":[\"页\"]"), std::string::npos) << first;  // where the player is
    EXPECT_EQ(mirror.update(d.scene()), "");  // no frame ran: nothing read, nothing said

    EXPECT_TRUE(mirror.press(d.scene(), "n"));
    EXPECT_FALSE(mirror.press(d.scene(), "z"));
    d.frames(2);
    EXPECT_EQ(next, 1);
    const std::string year = mirror.update(d.scene());
    EXPECT_NE(year.find("\"say\":[\"第1年\",\"1岁：平安\",\"提示：又过了一年\"]"), std::string::npos) << year;
    d.frames(2);
    EXPECT_EQ(mirror.update(d.scene()), "") << "the toast still shows, but was said";

    // A panel over the page and back: its title said, then on the page what changed while it was away.
    panel->set_active(true);
    d.frames(1);
    EXPECT_NE(mirror.update(d.scene()).find("\"say\":[\"面板\"]"), std::string::npos);
    EXPECT_TRUE(mirror.press(d.scene(), "0"));
    d.frames(1);
    EXPECT_EQ(closed, 1);
    const std::string back = mirror.update(d.scene());
    EXPECT_NE(back.find("\"say\":[\"页\"]"), std::string::npos) << back;
    // A refused press says why where the game does (here: nothing), and presses nothing.
    EXPECT_TRUE(mirror.press(d.scene(), "b3"));
    d.frames(1);
    EXPECT_EQ(bought, 0);
}

// The page's own field types into the game's, and its Enter submits it.
TEST(TextPage, TheFieldTypesIntoTheGames) {
    TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
    Node& panel = show_sample_panel(d.scene());
    auto& field = *panel.at("名字").get<InputField>();
    int submits = 0;
    field.on_submit([&](const std::string&) { ++submits; });
    d.frames(1);
    TextPage mirror({});
    const std::string page = mirror.update(d.scene());
    EXPECT_NE(page.find("\"input\":0,\"value\":\"\",\"placeholder\":"), std::string::npos) << page;
    EXPECT_FALSE(mirror.type(d.scene(), 1, "韩立", false));
    EXPECT_TRUE(mirror.type(d.scene(), 0, "韩\"立", true));
    d.frames(1);
    EXPECT_EQ(field.text(), "韩\"立");
    EXPECT_EQ(submits, 1);
    EXPECT_NE(mirror.update(d.scene()).find("\"value\":\"韩\\\"立\""), std::string::npos);
}

// The lines a player types, on a screen with an input field (the sample panel's name) and a key.
TEST(TextModeInput, EachKindOfLine) {
    struct Case {
        const char* what;
        const char* typed;
        bool field;  // the name field is shown
        int years;   // lines 下一年 wrote
        const char* name;
        int submits;
        const char* printed;  // "" for nothing in particular
    } cases[] = {
        {"a key presses its button", "1\n", true, 1, "", 0, "[1] 下一年"},
        {"Enter on an empty field is the Enter key", "\n", true, 1, "", 0, ""},
        {"a name of digits is a name, not a button", "9527\n", true, 0, "9527", 0, "[输入] 9527"},
        {"= fills the field with what reads like a key", "=1\n", true, 0, "1", 0, "[输入] 1"},
        {"Enter on a filled field confirms it", "韩立\n\n", true, 0, "韩立", 1, ""},
        {"a line that is neither, with no field", "韩立\n", false, 0, "", 0, "没有这个按钮：韩立"},
        {"control bytes typed are not echoed", "\x1b[31m\x07x\n", false, 0, "", 0, "没有这个按钮：[31mx\n"},
        {"end of input quits cleanly", "", true, 0, "", 0, "> \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
        Node& panel = show_sample_panel(d.scene());
        auto& field = *panel.at("名字").get<InputField>();
        int submits = 0;
        field.on_submit([&](const std::string&) { ++submits; });
        panel.at("名字").set_active(c.field);
        const size_t lines = panel.at("日志/日志列表").child_count();
        std::istringstream in(c.typed);
        std::ostringstream out;
        TextModeWords words;
        words.input = "[输入]";
        words.no_such_button = "没有这个按钮：";
        EXPECT_EQ(run_text_mode(d.scene(), in, out, words), 0);
        EXPECT_EQ(panel.at("日志/日志列表").child_count() - lines, static_cast<size_t>(c.years));
        EXPECT_EQ(field.text(), c.name);
        EXPECT_EQ(submits, c.submits);
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
}

// The Escape key of a terminal arrives as its byte on a line of its own: it is the key, as in the
// window, and closes the panel by its back button.
TEST_F(Page, TheEscapeByteIsTheEscapeKey) {
    panel->set_active(true);
    std::istringstream in("\x1b\n");
    std::ostringstream out;
    EXPECT_EQ(run_text_mode(d.scene(), in, out), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

// A name from a save and a story line hold a terminal's escapes (a clipboard write, a clear screen),
// a colour, a bell and invisible format characters: nothing printed may act on the terminal, and
// only a line break splits a line.
TEST_F(Page, NothingPrintedActsOnTheTerminal) {
    add_text(*page, "名", "林\x1b]52;c;QUFB\x07\x1b[2J小\u202e\u200d\U000E0041凡", {0, 800});
    add_text(*log, "故事", "一行\x1b[31m红\x07\r\n二行\u2028\xc2\x9b三", {0, -700});
    d.scene().show_toast("提\x1b[2J示");
    d.frames(1);
    std::istringstream in("l\n");
    std::ostringstream out;
    EXPECT_EQ(run_text_mode(d.scene(), in, out), 0);
    const std::string s = out.str();
    EXPECT_NE(s.find("林]52;c;QUFB[2J小凡"), std::string::npos) << s;
    EXPECT_NE(s.find("一行[31m红\n二行三"), std::string::npos) << s;
    EXPECT_NE(s.find("提[2J示"), std::string::npos) << s;
    for (const std::string& shown : {s, screen()}) {
        for (unsigned char c : shown) EXPECT_TRUE(c >= 0x20 || c == '\n') << static_cast<int>(c);
        for (const char* hidden : {"\x7f", "\xc2\x9b", "\u202e", "\u200d", "\u2028", "\U000E0041"})
            EXPECT_EQ(shown.find(hidden), std::string::npos) << shown;
    }
}

}  // namespace
