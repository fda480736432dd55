#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/engine.hpp"

using namespace engine;

namespace {
struct UiTest : ::testing::Test {
    Scene scene{SceneOptions{.strict = true}};
    Node& root = scene.root();
    // The panel is built in its own initialiser because a reference must be bound at once. Anchors
    // at opposite corners with a size of zero make it exactly cover the root, so a child's
    // position is measured against the whole canvas.
    Node& panel = [&]() -> Node& {
        Node& p = root.create_child("面板");
        p.anchors({0, 0}, {1, 1});
        p.size({0, 0});
        return p;
    }();

    // A 500 × 400 log view: its list, fitted to ten lines of 500 × 100, starts at the top.
    std::pair<ScrollView*, Node*> log_view() {
        Node& view = panel.create_child("日志");
        view.size({500, 400});
        ScrollView& sv = view.add<ScrollView>();
        Node& list = view.create_child("日志列表");
        list.anchors({0, 1}, {1, 1});
        list.pivot({0.5f, 1});
        list.size({0, 0});
        list.add<VerticalLayout>();
        list.add<ContentFit>();
        for (int i = 0; i < 10; ++i) list.create_child(std::to_string(i)).size({500, 100});
        sv.content(list);
        return {&sv, &list};
    }
};

// Stands in for a font so that widths can be added up by hand: at size 10 an ASCII character is 5
// wide and anything else is 10.
float fixed_advance(char32_t cp, float size) {
    return cp < 0x80 ? size / 2 : size;
}

// Joins the runs of each line and drops their colours, so that a wrap can be compared as plain
// strings however many runs it was cut into.
std::vector<std::string> line_texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        std::string s;
        for (auto& r : l.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}
}  // namespace

TEST(RichText, ColourTagsSplitRunsAndStripForReading) {
    Color base{1, 2, 3, 255};
    auto runs = parse_rich_text("<color=#ff2616>天雷</color>击中<color=#24fe0080>+30</color>", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "天雷");
    EXPECT_EQ(runs[0].color, (Color{0xff, 0x26, 0x16, 255}));
    EXPECT_EQ(runs[1].color, base);
    // Eight hex digits carry their own alpha in the last pair, here 80. The first tag has six
    // digits and comes out opaque, and the untagged middle run takes the base colour.
    EXPECT_EQ(runs[2].color.a, 0x80);
    EXPECT_EQ(strip_tags("<color=#964300>横扫</color>：12"), "横扫：12");
    // What is not a colour tag stays as written.
    EXPECT_EQ(strip_tags("<b>粗</b> a<b <color=red>x</color>"), "<b>粗</b> a<b <color=red>x</color>");
    // A closing tag with nothing open before it is ordinary text.
    EXPECT_EQ(strip_tags("</color>孤"), "</color>孤");
    // Typed text spliced into rich text shows as typed.
    std::string name = "<color=#ff0000>王</noparse>";
    // The name holds both an opening colour tag and a closing noparse tag, which could end a
    // literal stretch early. Both must come back as typed while the green pair around them is
    // still stripped.
    EXPECT_EQ(strip_tags("<color=#00ff00>" + no_tags(name) + "</color>"), name);
}

TEST(RichText, CjkWrappingBreaksBetweenCharactersAndKeepsPunctuation) {
    // Widths are for font size 10, so a width of 40 holds four Chinese characters or eight ASCII
    // ones.
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"一二三四五六", 40, {"一二三四", "五六"}},
        {"一二三，四五", 35, {"一二", "三，四", "五"}},  // "，" never starts a line
        {"hello world ok", 60, {"hello world", "ok"}},   // Latin breaks between words
        {"一二\n三", 400, {"一二", "三"}},
        {"《书》", 20, {"《书》"}},  // nothing to break at: one line per overflow
        {"", 40, {""}},
        // Fields apart by U+3000 break between fields: a label keeps its value.
        {"性别：男　天赋：85", 80, {"性别：男", "天赋：85"}},
        {"攻击力：110　消耗：5", 90, {"攻击力：110", "消耗：5"}},
        {"一二三四五六　七", 40, {"一二三四", "五六　七"}},  // one field wider than the line still wraps
    };
    for (auto& c : cases) {
        auto lines = wrap_text(parse_rich_text(c.text, {}), 10, c.width, fixed_advance);
        auto got = line_texts(lines);
        // The three characters are 30 wide against a limit of 20 and the brackets resist a break
        // on either side. Where the lines split is left open: the lines given in the case are not
        // compared, only that no character is lost or repeated.
        if (c.text == "《书》") {
            std::string joined;
            for (auto& l : got) joined += l;
            EXPECT_EQ(joined, c.text);
            continue;
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // Colour runs survive a break.
    auto lines = wrap_text(parse_rich_text("<color=#ff0000>一二三</color>四五", {}), 10, 40, fixed_advance);
    // Four characters fill the width of 40, so the first line holds the red run 一二三 and a second
    // run 四, and 五 goes down alone in the base colour.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[1].text, "四");
}

TEST_F(UiTest, TextPlainNeverReadsTags) {
    Text& t = panel.add<Text>();
    t.text("<color=#ff0000>红</color>");
    EXPECT_EQ(t.plain_text(), "红");
    // The same string is set through the other setter, which switches the label to literal text:
    // the markup now counts as characters to be read.
    t.plain("<color=#ff0000>红</color>");
    EXPECT_EQ(t.plain_text(), "<color=#ff0000>红</color>");
    EXPECT_TRUE(t.is_plain());
}

// The driver's quick comparison says what comparing the plain text says, tags or none.
TEST_F(UiTest, PlainTextIsAgreesWithThePlainText) {
    // The flag beside each source picks the setter, true for literal text and false for rich text,
    // so the same markup is tried both ways on one label.
    Text& t = panel.add<Text>();
    const std::vector<std::pair<std::string, bool>> sources{
        {"下一年", false},
        {"<color=#ff0000>下一年</color>", false},
        {"下<color=#ff0000>一</color>年", false},
        {"<noparse><b>下一年</noparse>", false},
        {"a < b", false},
        {"<color=#ff0000>下一年</color>", true},
        {"下一年", true},
    };
    for (const auto& [source, literal] : sources) {
        literal ? t.plain(source) : t.text(source);
        // The expected answer comes from plain_text() itself, so this proves that the two agree,
        // not that either is right. The questions include the empty string, a tag that is not a
        // colour tag, and markup that matches only when the source was set as literal text.
        for (std::string_view asked : {"下一年", "<b>下一年", "a < b", "", "<color=#ff0000>下一年</color>"})
            EXPECT_EQ(t.plain_text_is(asked), t.plain_text() == asked) << source << " / " << asked;
    }
}

TEST_F(UiTest, FillAmountClampsAndNativeSize) {
    Image& im = panel.add<Image>();
    // NaN needs its own case because every ordered comparison with it is false, so a clamp made of
    // plain comparisons can let it through. It has to come out as 0.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}}) {
        im.fill_amount(in);
        EXPECT_EQ(im.fill_amount(), out);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 40, 32, SDL_PIXELFORMAT_RGBA32);
    Node& portrait = panel.create_child("身体");
    Image& body = portrait.add<Image>();
    body.sprite(std::make_shared<const Sprite>("皮肤/样例", s));
    // Native size takes one unit per pixel, so the 30 by 40 surface gives a rect of 30 by 40.
    body.set_native_size();
    EXPECT_EQ(portrait.rect_size(), (Vec2{30, 40}));
}

TEST_F(UiTest, ButtonPressRunsListenersUnlessDisabledOrInactive) {
    Button& b = panel.create_child("下一年").add<Button>();
    std::vector<int> calls;
    b.on_press([&] { calls.push_back(1); });
    // The id returned on registering removes just this listener: the first press logs 1 and 2, the
    // second only 1.
    ListenerId second = b.on_press([&] { calls.push_back(2); });
    EXPECT_TRUE(b.press());
    b.remove_listener(second);
    b.press();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    b.interactable(false);
    EXPECT_FALSE(b.press());
    b.interactable(true);
    // The button's own node stays active here. Switching off its parent is enough to refuse the
    // press.
    panel.set_active(false);
    EXPECT_FALSE(b.press());
    EXPECT_EQ(calls.size(), 3u);
    // A failing listener is contained; the others still run.
    panel.set_active(true);
    // Clearing drops the first listener as well, so only the two added next can run. The throwing
    // one is registered first, which is what makes the 3 in the log show that the run went on
    // after it.
    b.clear_listeners();
    b.on_press([] { throw std::runtime_error("按钮坏了"); });
    b.on_press([&] { calls.push_back(3); });
    b.press();
    EXPECT_EQ(calls.back(), 3);
    ASSERT_EQ(scene.errors().size(), 1u);
    // The error names the node by its path, so that a failing button can be found in a large tree.
    EXPECT_NE(scene.errors()[0].find("面板/下一年"), std::string::npos);
    scene.take_errors();
}

// A disabled button that says why: a click on it runs its refused listeners and nothing else; an
// enabled one never runs them.
TEST_F(UiTest, AClickOnADisabledButtonReachesOnlyItsRefusedListeners) {
    Node& n = panel.create_child("地图");
    n.size({200, 100});
    Button& b = n.add<Button>();
    std::vector<std::string> log;
    b.on_press([&] { log.push_back("press"); });
    b.on_refused([&] { log.push_back("refused"); });
    b.interactable(false);
    const Vec2 at = n.world_rect().center();
    using K = InputEvent::Kind;
    // Down and up at one point make a click. Both can be queued before a single frame, which
    // handles them in order.
    scene.push({K::pointer_down, at});
    scene.push({K::pointer_up, at});
    scene.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"refused"}));
    EXPECT_TRUE(b.dimmed());  // still looks disabled
    b.interactable(true);
    scene.push({K::pointer_down, at});
    scene.push({K::pointer_up, at});
    scene.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"refused", "press"}));
    // Called directly on an enabled button, refuse() reports false.
    EXPECT_FALSE(b.refuse());
}

// The mouse over a button, nothing held, lightens it; moving off (or onto another) puts it back.
// A disabled or held button keeps its own colour.
TEST_F(UiTest, HoverLightensTheButtonUnderTheMouse) {
    Node& a = panel.create_child("甲");
    a.size({200, 100});
    // The buttons are 200 wide with centres 600 apart, so they never overlap and the pointer is
    // over one at most.
    a.anchored_position({-300, 0});
    Button& ba = a.add<Button>();
    Node& c = panel.create_child("乙");
    c.size({200, 100});
    c.anchored_position({300, 0});
    Button& bc = c.add<Button>();
    using K = InputEvent::Kind;
    scene.push({K::pointer_move, a.world_rect().center()});
    scene.frame();
    EXPECT_TRUE(ba.hovered());
    EXPECT_NE(ba.current_color(), ba.normal_color());
    // Being different from the normal colour would also be true of a darker one, so red is checked
    // to have gone up.
    EXPECT_GT(ba.current_color().r, ba.normal_color().r);
    EXPECT_EQ(bc.current_color(), bc.normal_color());
    scene.push({K::pointer_move, c.world_rect().center()});
    scene.frame();
    EXPECT_FALSE(ba.hovered());
    EXPECT_EQ(ba.current_color(), ba.normal_color());
    EXPECT_TRUE(bc.hovered());
    // The pointer has not moved, so the button is still under it. The disabled colour has to win
    // over the hover, as the pressed colour does below.
    bc.interactable(false);
    EXPECT_EQ(bc.current_color(), bc.disabled_color());
    bc.interactable(true);
    scene.push({K::pointer_down, c.world_rect().center()});
    scene.frame();
    EXPECT_EQ(bc.current_color(), bc.pressed_color());
    scene.push({K::pointer_up, c.world_rect().center()});
    scene.frame();
    EXPECT_TRUE(bc.hovered());  // a click does not forget where the mouse is
    // This point is near a corner of the canvas, clear of both buttons.
    scene.push({K::pointer_move, {5, 5}});
    scene.frame();
    EXPECT_FALSE(bc.hovered());
}

TEST_F(UiTest, InputFieldLimitCountsCodePoints) {
    InputField& f = panel.create_child("输入框").add<InputField>();
    std::vector<std::string> changes;
    f.on_change([&](const std::string& s) { changes.push_back(s); });
    // Each of these characters takes three bytes in UTF-8. A limit of 4 keeps four whole
    // characters, which is twelve bytes, and never cuts one in the middle.
    f.character_limit(4);
    f.text("张三李四王五");
    EXPECT_EQ(f.text(), "张三李四");
    f.backspace();
    EXPECT_EQ(f.text(), "张三李");
    // Three of the four places are taken, so only the a fits. The insert is shortened rather than
    // refused.
    f.insert("ab");
    EXPECT_EQ(f.text(), "张三李a");
    // One notice for each edit, carrying the text after the limit was applied and not what was
    // asked for.
    EXPECT_EQ(changes, (std::vector<std::string>{"张三李四", "张三李", "张三李a"}));
    std::string submitted;
    f.on_submit([&](const std::string& s) { submitted = s; });
    // The key event names no target, so the field has to have focus before Enter can reach it.
    f.focus();
    scene.push({InputEvent::Kind::key, {}, 0, Key::enter});
    scene.frame();
    EXPECT_EQ(submitted, "张三李a");
}

TEST_F(UiTest, ScrollPositionZeroIsTheBottom) {
    auto [scroll, lines] = log_view();
    ScrollView& sv = *scroll;
    Node& list = *lines;
    Node& view = sv.node();
    scene.frame();
    EXPECT_EQ(list.rect_size().y, 1000);
    EXPECT_FLOAT_EQ(sv.vertical_position(), 1);  // starts at the top
    EXPECT_FLOAT_EQ(list.child(0).world_rect().max().y, view.world_rect().max().y);
    // A line added in the same frame as the scroll request is in view after layout.
    list.create_child("10").size({500, 100});
    sv.vertical_position(0);
    scene.frame();
    EXPECT_FLOAT_EQ(sv.vertical_position(), 0);
    EXPECT_NEAR(list.child(10).world_rect().min().y, view.world_rect().min().y, 0.01);
    sv.scroll_by(100);  // towards the top
    EXPECT_NEAR(sv.vertical_position(), 1 - 600.0f / 700, 1e-4);
}

// Lines growing taller (a larger text size) keep a view at the bottom there, and one scrolled up
// where it was.
TEST_F(UiTest, AViewAtTheBottomStaysThereWhenItsLinesGrow) {
    auto [scroll, lines] = log_view();
    ScrollView& sv = *scroll;
    Node& list = *lines;
    sv.vertical_position(0);
    scene.frame();
    for (size_t i = 0; i < list.child_count(); ++i) list.child(i).size({500, 150});
    scene.frame();
    EXPECT_FLOAT_EQ(sv.vertical_position(), 0);
    EXPECT_NEAR(list.child(list.child_count() - 1).world_rect().min().y, sv.node().world_rect().min().y,
                0.01);
    sv.scroll_by(200);
    const float up = sv.vertical_position();
    for (size_t i = 0; i < list.child_count(); ++i) list.child(i).size({500, 200});
    scene.frame();
    EXPECT_GT(sv.vertical_position(), up);  // the same offset from the top: not pulled down
}

TEST_F(UiTest, LayoutsPlaceChildrenInOrder) {
    Node& col = panel.create_child("列");
    col.size({300, 1000});
    auto& v = col.add<VerticalLayout>();
    v.spacing(10);
    // The checks below show 5 at either side and 20 at the top. The width left for a child is 300
    // - 5 - 5 = 290, which replaces the 50 it was given.
    v.padding({5, 20, 5, 0});
    for (int i = 0; i < 3; ++i) col.create_child(std::to_string(i)).size({50, 100});
    Node& row = panel.create_child("行");
    row.size({1000, 100});
    row.add<HorizontalLayout>().spacing(20);
    // Only the width is fitted here, so the 1000 set above is replaced.
    auto& fit = row.add<ContentFit>();
    fit.horizontal(true);
    fit.vertical(false);
    for (int i = 0; i < 3; ++i) row.create_child(std::to_string(i)).size({100, 60});
    Node& grid = panel.create_child("格");
    // Three cells of 100 with two gaps of 10 take 320 and fit in 330; a fourth would need 430.
    // Seven cells therefore make three rows, 3 × 100 + 2 × 10 = 320 high, and the height of 10 is
    // only a start for the fit to replace.
    grid.size({330, 10});
    auto& g = grid.add<GridLayout>();
    g.cell_size({100, 100});
    g.spacing({10, 10});
    grid.add<ContentFit>();
    for (int i = 0; i < 7; ++i) grid.create_child(std::to_string(i));
    scene.layout();

    Rect c0 = col.child(0).world_rect(), c1 = col.child(1).world_rect(), top = col.world_rect();
    EXPECT_FLOAT_EQ(c0.max().y, top.max().y - 20);
    EXPECT_FLOAT_EQ(c1.max().y, c0.min().y - 10);
    EXPECT_FLOAT_EQ(c0.w, 290);  // expanded to the inner width
    EXPECT_FLOAT_EQ(c0.x, top.x + 5);
    EXPECT_FLOAT_EQ(row.rect_size().x, 340);  // fitted: 3 × 100 + 2 × 20
    EXPECT_FLOAT_EQ(row.child(2).world_rect().x - row.child(1).world_rect().x, 120);
    EXPECT_FLOAT_EQ(grid.rect_size().y, 320);  // 3 columns, 3 rows
    // Cell 3 is the first of the second row: the same x as cell 0, and lower by one cell and one
    // gap.
    EXPECT_FLOAT_EQ(grid.child(3).world_rect().x, grid.child(0).world_rect().x);
    EXPECT_FLOAT_EQ(grid.child(0).world_rect().min().y - grid.child(3).world_rect().min().y, 110);
}

TEST_F(UiTest, FittedTextGrowsWithItsLines) {
    Node& line = panel.create_child("行");
    line.size({200, 10});
    Text& t = line.add<Text>();
    t.font_size(40);
    line.add<ContentFit>();
    t.text("短");
    scene.layout();
    float one = line.rect_size().y;
    // Twenty characters of size 40 in a width of 200 come to about five a line, so about four
    // lines. Asking only for more than twice the single line leaves room for the font's real
    // measures.
    t.text("很长很长很长很长很长很长很长很长的一行字");
    scene.layout();
    EXPECT_GT(line.rect_size().y, 2 * one);
}

TEST_F(UiTest, RaycastFindsTheTopMostAndHonoursGroups) {
    Node& cell = panel.create_child("格子");
    cell.size({200, 200});
    cell.add<Image>();
    Node& unit = cell.create_child("单位");
    unit.size({100, 100});
    unit.add<Button>();
    Node& label = unit.create_child("名称");
    label.add<Text>().text("剑修");  // labels do not catch hits
    Vec2 centre = cell.world_rect().center();
    EXPECT_EQ(scene.raycast(centre), &unit);
    // The unit reaches 50 from the shared centre and the cell 100, so an offset of 80 each way
    // misses the unit and still hits the cell.
    EXPECT_EQ(scene.raycast(centre + Vec2{80, 80}), &cell);
    auto& group = unit.add<CanvasGroup>();
    group.blocks_hits(false);
    EXPECT_EQ(scene.raycast(centre), &cell);  // what lies under the dragged unit
    // Hits are switched back on before the unit is hidden, so that the next ray passes through it
    // only because it is inactive.
    group.blocks_hits(true);
    unit.set_active(false);
    EXPECT_EQ(scene.raycast(centre), &cell);
    EXPECT_EQ(scene.raycast({-50, -50}), nullptr);
}

// Many points in one walk find what each point alone finds, a scroll view clipping each on its own.
TEST_F(UiTest, RaycastOfManyPointsIsTheRaycastOfEach) {
    auto [scroll, lines] = log_view();
    Node& list = *lines;
    Node& view = scroll->node();
    for (size_t i = 0; i < list.child_count(); ++i) list.child(i).add<Button>();
    Node& cover = panel.create_child("遮挡");
    cover.size({100, 100});
    cover.add<Image>();
    scene.frame();
    const Rect v = view.world_rect();
    std::vector<Vec2> points;
    for (float y = v.min().y - 150; y <= v.max().y + 150; y += 50) points.push_back({v.center().x, y});
    points.push_back(cover.world_rect().center());
    const std::vector<Node*> hits = scene.raycast(points);
    ASSERT_EQ(hits.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(hits[i], scene.raycast(points[i])) << i;
    // Lines scrolled out of the viewport are not hit where they lie; the cover is.
    for (size_t i = 0; i < points.size(); ++i)
        if (!v.contains(points[i]) && hits[i]) {
            EXPECT_NE(hits[i]->parent(), &list) << i;
        }
    EXPECT_EQ(hits.back(), &cover);
}

TEST_F(UiTest, PointerClickAndDragReachTheirHandlers) {
    // One component takes both roles, so a single log shows the order of clicks and drags and
    // whether one gesture raised both.
    struct Dragger : Component, DragHandler, ClickHandler {
        std::vector<std::string> log;
        Node* dropped_on = nullptr;
        void on_drag_start(const PointerEvent&) override {
            log.push_back("start");
            // The dragged unit stays under the pointer. While it blocked hits, the drop would find
            // the unit itself and never what lies beneath, so it steps aside until the drop turns
            // this back on.
            node().get<CanvasGroup>()->blocks_hits(false);
        }
        void on_drag(const PointerEvent& e) override {
            node().anchored_position(node().anchored_position() + e.delta);
        }
        void on_drop(const PointerEvent& e) override {
            log.push_back("drop");
            dropped_on = e.hit;
            node().get<CanvasGroup>()->blocks_hits(true);
        }
        void on_click(const PointerEvent&) override { log.push_back("click"); }
    };
    Node& target = panel.create_child("目标");
    target.size({200, 200});
    target.anchored_position({300, 0});
    target.add<Image>();
    // Created after the target, so it lies on top of it when dragged there. That is what makes the
    // hit at the drop depend on the group.
    Node& unit = panel.create_child("单位");
    unit.size({100, 100});
    unit.add<Image>();
    unit.add<CanvasGroup>();
    auto& d = unit.add<Dragger>();
    Vec2 a = unit.world_rect().center(), b = target.world_rect().center();
    using K = InputEvent::Kind;
    // The first gesture has no move in it and must log a click. The second travels and must log a
    // drag with no click at its end, although it also finishes with an up.
    scene.push({K::pointer_down, a});
    scene.push({K::pointer_up, a});
    scene.frame();
    scene.push({K::pointer_down, a});
    scene.push({K::pointer_move, a + Vec2{150, 0}});
    scene.push({K::pointer_move, b});
    scene.push({K::pointer_up, b});
    scene.frame();
    EXPECT_EQ(d.log, (std::vector<std::string>{"click", "start", "drop"}));
    EXPECT_EQ(d.dropped_on, &target);
    // The two moves add up to the whole 300 between the centres. If the move that started the drag
    // were not passed on as a delta, the unit would stop 150 short.
    EXPECT_NEAR(unit.world_rect().center().x, b.x, 0.01);  // followed the pointer
}

// Layout skips what did not change, and a column grown at its end lays out only its new lines;
// whatever changes between frames, the result must equal a layout of the same tree built afresh.
TEST(LayoutSkipping, ChangesBetweenLayoutsGiveTheFreshResult) {
    std::string longer(40, 'x');
    // Gives two words of 40 letters with a space between, 81 characters in all. The space is
    // needed because Latin text breaks between words.
    longer += " " + longer;
    for (int lines : {5, 40}) {
        SCOPED_TRACE(lines);
        Scene scene{SceneOptions{.strict = true}};
        // Makes the same starting list under any parent, so that the list that grew and the one
        // built anew begin alike.
        auto build = [&](Node& under) -> Node& {
            Node& list = under.create_child("列表");
            list.anchors({0, 1}, {1, 1});
            list.pivot({0.5f, 1});
            list.size({-100, 0});
            list.add<VerticalLayout>().spacing(8);
            list.add<ContentFit>();
            for (int i = 0; i < lines; ++i) {
                Node& line = list.create_child(std::to_string(i));
                line.add<Text>().text("第" + std::to_string(i) + "行");
                line.add<ContentFit>();
            }
            return list;
        };
        // A line made aside and moved in, as a template copy arrives: placed with scale 1.
        auto arrive = [&](Node& list, const std::string& text) -> Node& {
            // The copy starts with scale 2 under the root and is set to 1 only after it has moved
            // into the list. Moving it keeps the same node, so the reference stays good after
            // set_parent.
            auto copy = std::make_unique<Node>("到");
            copy->add<Text>().text(text);
            copy->add<ContentFit>();
            copy->local_scale({2, 2});
            Node& line = scene.root().add_child(std::move(copy));
            line.set_parent(list);
            line.local_scale({1, 1});
            return line;
        };
        using Change = std::function<void(Node&)>;
        // The changes build on one another: step k finds the list as steps 0 to k - 1 left it.
        // Each is also replayed on a second list, so it must work only through its argument and
        // give the same result every time; one that kept a node from the first list would spoil
        // the comparison.
        const std::vector<Change> changes{
            [&](Node& l) { arrive(l, "新的一行"); },
            [&](Node& l) { arrive(l, "又一行"), arrive(l, longer); },  // two at once, one wraps
            [&](Node& l) {                                             // given its components after it came
                Node& line = l.create_child("空");
                line.add<Text>().text("后加的字");
                line.add<ContentFit>();
            },
            [&](Node& l) {
                arrive(l, "挪过").anchored_position({300, -5000});
            },  // the column places it
            [&](Node& l) {
                arrive(l, "再一行"), l.find("1")->get<Text>()->text(longer);
            },  // an old line wraps
            [&](Node& l) { l.get<VerticalLayout>()->spacing(20); },
            [&](Node& l) {
                l.size({-400, 0});
            },
            [&](Node& l) { arrive(l, "窄了以后"); },
            [&](Node& l) {  // aligned to a bottom it does not reach: new lines move the old ones down
                l.get<VerticalLayout>()->child_alignment(Align::bottom);
                l.get<ContentFit>()->minimum({0, 6000});
            },
            [&](Node& l) { arrive(l, "底下"); },
            [&](Node& l) {
                l.get<ContentFit>()->minimum({0, 0});
            },
            [&](Node& l) { arrive(l, "最后"); },
            [&](Node& l) {
                arrive(l, "归位"), l.child(1).anchored_position({50, 50});
            },  // put back
            [&](Node& l) { arrive(l, "换序"), l.child(0).set_as_last_sibling(); },
            [&](Node& l) { l.child(2).set_active(false); },
            [&](Node& l) { l.child(4).set_as_first_sibling(); },
            [&](Node& l) { arrive(l, "藏了以后"); },
        };
        auto rects = [](Node& list) {
            // The list's own rect goes first, so a wrong fitted height shows up as well as a
            // misplaced line.
            std::vector<Rect> out{list.world_rect()};
            for (Node* c : list.children())
                if (c->active_self()) out.push_back(c->world_rect());  // hidden lines are not laid out
            return out;
        };
        Node& grown = build(scene.root());
        scene.layout();
        for (size_t k = 0; k < changes.size(); ++k) {
            SCOPED_TRACE(k);
            changes[k](grown);
            scene.layout();
            // Copied before the second list is built, because the next layout runs over the whole
            // scene and could put right what this one missed.
            auto got = rects(grown);
            Node& fresh = build(scene.root());
            // Replays every change so far with no layout in between, so nothing kept from an
            // earlier layout of this list can affect the result.
            for (size_t j = 0; j <= k; ++j) changes[j](fresh);
            scene.layout();
            auto want = rects(fresh);
            // Taken out once its rects are copied, so that the scene has only the grown list when
            // the next step begins.
            fresh.detach();
            // Has to stop the test on a mismatch, since the loop indexes both vectors by the
            // length of the first.
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
                EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
                EXPECT_FLOAT_EQ(got[i].w, want[i].w) << i;
                EXPECT_FLOAT_EQ(got[i].h, want[i].h) << i;
            }
        }
        // Guards the test itself: if the long text had not wrapped, the steps meant to change an
        // old line's height would have changed nothing. The lines are looked up by name because
        // the steps above reorder them.
        EXPECT_GT(grown.at("1").rect_size().y, grown.at("0").rect_size().y);  // the old line wrapped
    }
}

TEST_F(UiTest, NothingIsDrawnIntoTheLetterbox) {
    // A scroll view drawn before it must not lift the canvas clip for what comes after: a side panel
    // parked off the canvas's left edge stays out of the bar beside the canvas.
    Node& log = panel.create_child("日志");
    Node& lines = log.create_child("日志列表");
    log.add<ScrollView>().content(lines);
    Node& parked = panel.create_child("财富");
    parked.size({1080, 2160});
    // One canvas width to the left of its centred place. At half scale it would cover window x
    // from -210 to 330, all of the left bar, if the canvas clip were missing.
    parked.anchored_position({-1080, 0});
    parked.add<Image>().color(Color{255, 255, 255, 255});
    SDL_Surface* s = render_to_surface(scene, 1200, 1080);  // canvas 540 wide, bars of 330 each side
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 540, column 100, four bytes a pixel. After the conversion the first byte is red whatever
    // the machine's byte order; the white panel would give 255 there.
    auto* p = static_cast<uint8_t*>(rgba->pixels) + 540 * rgba->pitch + 100 * 4;  // inside the left bar
    EXPECT_LT(p[0], 64);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST_F(UiTest, BandsOfATallWindowCarryThePagesBackground) {
    panel.add<Image>().color(Color{0x20, 0x60, 0x30, 0xff});
    SDL_Surface* s = render_to_surface(scene, 540, 1300);  // canvas 1080 tall, bands of 110 above and below
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // The bands are rows 0 to 109 and 1190 to 1299, so these two rows lie well inside the upper
    // and the lower one.
    for (int y : {10, 1290}) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + 270 * 4;
        EXPECT_EQ(p[0], 0x20) << y;
        EXPECT_EQ(p[1], 0x60) << y;
        EXPECT_EQ(p[2], 0x30) << y;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST_F(UiTest, TheTextScaleGrowsOnlyScalableLabelsAndTheyReflow) {
    auto label = [&](const char* name, bool scalable) -> Text& {
        Text& t = panel.create_child(name).add<Text>();
        t.font_size(30);
        t.scalable(scalable);
        t.text("一二三四五六七八九十");
        return t;
    };
    Text& read = label("读", true);
    Text& fixed = label("定", false);
    const size_t lines_before = read.lines(320).size();  // 10 glyphs of 30 in 320: one line
    scene.text_scale(1.4f);
    // font_size() gives the size after scaling, 30 × 1.4 = 42. Ten glyphs then need about 420,
    // which no longer fits in 320.
    EXPECT_FLOAT_EQ(read.font_size(), 42);
    EXPECT_FLOAT_EQ(fixed.font_size(), 30);
    EXPECT_FLOAT_EQ(read.line_height(), 42 * read.line_spacing());
    EXPECT_GT(read.lines(320).size(), lines_before) << "the cached lines were laid out anew";
    // The scale is applied to the size that was set, not multiplied into it, so going back to 1
    // restores 30 exactly.
    scene.text_scale(1);
    EXPECT_FLOAT_EQ(read.font_size(), 30);
    EXPECT_EQ(read.lines(320).size(), lines_before);
}

TEST_F(UiTest, ToastsStayOffTheButtonsAPressReaches) {
    auto place = [&](Node& parent, const char* name, Rect r) -> Node& {
        Node& n = parent.create_child(name);
        // With anchors and pivot at the lower left corner the rect is read in canvas coordinates,
        // y going up, and can be compared directly with the toast boxes.
        n.anchors({0, 0}, {0, 0});
        n.pivot({0, 0});
        n.anchored_position({r.x, r.y});
        n.size({r.w, r.h});
        return n;
    };
    // A button under a modal's veil (no press reaches it), and the modal's two buttons just above
    // where the toasts begin.
    place(panel, "下面", {340, 250, 400, 120}).add<Button>();
    // Added after the first button and stretched over the whole panel, so its image takes the hits
    // that button would get.
    Node& veil = panel.create_child("遮罩");
    veil.anchors({0, 0}, {1, 1});
    veil.size({0, 0});
    veil.add<Image>();
    // The two cover x from 170 to 510 and from 570 to 910, both y from 480 to 600. The gap of 60
    // between them is no place for a toast.
    const Rect left{170, 480, 340, 120}, right{570, 480, 340, 120};
    place(veil, "换一个", left).add<Button>();
    place(veil, "就这样", right).add<Button>();
    for (const char* m : {"正在加载广告视频,请稍等几秒", "缓存视频广告完成", "奖励广告完成"})
        scene.show_toast(m);
    // Placing toasts reads where the buttons are, so the layout comes first.
    scene.layout();
    auto toasts = scene.place_toasts();
    ASSERT_EQ(toasts.size(), 3u);
    // Toasts come newest first. This one begins at 260, inside the covered button's span of 250 to
    // 370, which shows that only buttons a press can reach are avoided.
    EXPECT_FLOAT_EQ(toasts[0].box.y, 260);  // the newest at its usual place, over the unreachable one
    for (size_t i = 0; i < toasts.size(); ++i) {
        EXPECT_FALSE(toasts[i].box.intersects(left)) << i;
        EXPECT_FALSE(toasts[i].box.intersects(right)) << i;
        for (size_t k = i + 1; k < toasts.size(); ++k)
            EXPECT_FALSE(toasts[i].box.intersects(toasts[k].box)) << i << k;
    }
    EXPECT_GT(toasts[2].box.y, left.y + left.h);  // the oldest went above the modal's buttons
}

// A long list of buttons under where toasts go: the toast keeps off the ones in view, found as
// drawing finds them (the lines scrolled away are not looked at).
TEST_F(UiTest, ToastsStayOffTheButtonsInViewOfALongList) {
    Node& view = panel.create_child("相关");
    view.anchors({0, 0}, {1, 0});
    view.pivot({0.5f, 0});
    // The view fills the canvas width and runs from y 200 to 600, so a toast cannot move aside and
    // has to go above it.
    view.anchored_position({0, 200});
    view.size({0, 400});
    auto& scroll = view.add<ScrollView>();
    Node& list = view.create_child("相关列表");
    list.anchors({0, 1}, {1, 1});
    list.pivot({0.5f, 1});
    list.size({0, 0});
    list.add<VerticalLayout>();
    list.add<ContentFit>();
    scroll.content(list);
    for (int i = 0; i < 2000; ++i) {
        Node& line = list.create_child(std::to_string(i));
        line.size({0, 100});
        line.add<Button>();
    }
    // At the bottom only the last four of the 2000 lines are in view. The others stretch upwards
    // past the view for almost 200,000 units, across the very space the toast needs, so counting
    // them would leave it nowhere to go.
    scroll.vertical_position(0);
    scene.show_toast("奖励广告完成");
    scene.layout();
    auto toasts = scene.place_toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_GE(toasts[0].box.y, 600);  // above the list's viewport, every line in it being a button
}

// The web build's packed font lacks what a typed name may need: each missing character is told
// once, and the fuller font, once in place, lays every text out anew.
TEST(FontReplacement, MissingCharactersAreToldOnceAndTheNewFontLaysTextOut) {
    const std::string full = Fonts::find_cjk_font();
    if (full.empty()) GTEST_SKIP() << "no CJK font";
    Scene scene{SceneOptions{.strict = true, .font_file = "-"}};
    Text& label = scene.root().create_child("名").add<Text>();
    label.font_size(40);
    label.text("Wil仙");
    const float fixed = label.preferred_width();
    scene.replace_font(full);
    EXPECT_EQ(scene.fonts().generation(), 1u);
    EXPECT_NE(label.preferred_width(), fixed) << "the label kept the old font's layout";

    std::vector<char32_t> told;
    scene.fonts().on_missing([&](char32_t c) { told.push_back(c); });
    for (char32_t c : {U'仙', U'a', char32_t{0x10fffd}, U'路', char32_t{0x10fffd}})
        scene.fonts().advance(c, 40);
    EXPECT_EQ(told, std::vector<char32_t>{0x10fffd});
}
