// A lazy column stands for a run of lines in a scrolled list: the lines in view are nodes where the
// whole list would have put them, the view stays put while heights are learnt, and every line can
// be read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"

using namespace engine;

namespace {

std::string 第(int i) {
    std::string s = "第" + std::to_string(i) + "行";
    for (int k = 0; k < (i * 7) % 11; ++k) s += "青山不改绿水长流";  // some wrap, some do not
    return s;
}

std::unique_ptr<Node> 行节点() {
    auto n = std::make_unique<Node>("行");
    n->size({500, 10});
    auto& t = n->add<Text>();
    t.font_size(30);
    n->add<ContentFit>();
    return n;
}

struct LazyColumnTest : ::testing::Test {
    Scene scene{SceneOptions{.strict = true}};

    // A viewport at x with a list of lines; lazy: the first n are one lazy column.
    struct List {
        Node* view;
        Node* list;
        ScrollView* sv;
        LazyColumn* lazy = nullptr;
    };
    List 列表(float x, int n, bool lazy, int 后 = 2) {
        Node& view = scene.root().create_child("视图");
        view.anchors({0, 0}, {0, 0});
        view.pivot({0, 0});
        view.anchored_position({x, 300});
        view.size({500, 700});
        auto& sv = view.add<ScrollView>();
        Node& list = view.create_child("列表");
        list.anchors({0, 1}, {1, 1});
        list.pivot({0.5f, 1});
        list.size({0, 0});
        auto& g = list.add<VerticalLayout>();
        g.spacing(10);
        g.padding({30, 24, 30, 24});
        list.add<ContentFit>();
        sv.content(list);
        List l{&view, &list, &sv};
        if (lazy) {
            std::vector<std::string> 行;
            for (int i = 0; i < n; ++i) 行.push_back(第(i));
            l.lazy = &list.create_child("往年").add<LazyColumn>(10, 行节点);
            l.lazy->prepend(std::move(行));
        } else {
            for (int i = 0; i < n; ++i) list.add_child(行节点()).get<Text>()->plain(第(i));
        }
        for (int i = 0; i < 后; ++i) list.add_child(行节点()).get<Text>()->plain("今年" + std::to_string(i));
        sv.vertical_position(0);
        return l;
    }

    // Each line that is a node in the lazy list sits where the eager list has the same line.
    static void 同位(const List& lazy, const List& eager) {
        ASSERT_FLOAT_EQ(lazy.list->rect_size().y, eager.list->rect_size().y);
        const Node& run = lazy.lazy->node();
        const float dx = lazy.view->world_rect().x - eager.view->world_rect().x;
        ASSERT_GT(lazy.lazy->made(), 0u);
        for (size_t k = 0; k < lazy.lazy->made(); ++k) {
            const Node& mine = run.child(k + 1);
            const Node& theirs = eager.list->child(lazy.lazy->first_made() + k);
            ASSERT_EQ(mine.get<Text>()->plain_text(), theirs.get<Text>()->plain_text());
            const Rect a = mine.world_rect(), b = theirs.world_rect();
            EXPECT_FLOAT_EQ(a.y, b.y) << mine.get<Text>()->plain_text();
            EXPECT_FLOAT_EQ(a.h, b.h);
            EXPECT_FLOAT_EQ(a.x - dx, b.x);
        }
        for (size_t k = 0; k < 2; ++k) {  // the lines after the run
            const Rect a = lazy.list->child(1 + k).world_rect(),
                       b = eager.list->child(eager.list->child_count() - 2 + k).world_rect();
            EXPECT_FLOAT_EQ(a.y, b.y);
        }
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) scene.frame();
    }
};

}  // namespace

TEST_F(LazyColumnTest, TheLinesInViewAreNodesWhereTheWholeListPutsThem) {
    const List lazy = 列表(0, 300, true), eager = 列表(520, 300, false);
    for (size_t i = 0; i < 300 / LazyColumn::slice + 2 && lazy.lazy->unmeasured() > 0; ++i) 帧();
    ASSERT_EQ(lazy.lazy->unmeasured(), 0u);
    EXPECT_LT(lazy.lazy->made(), 40u);  // the view holds about a dozen
    同位(lazy, eager);
    for (float p : {0.5f, 1.0f, 0.013f}) {
        SCOPED_TRACE(p);
        lazy.sv->vertical_position(p);
        eager.sv->vertical_position(p);
        帧();
        同位(lazy, eager);
    }
    for (float by : {-37.0f, 500.0f, 1234.5f, -20000.0f, 3000.0f}) {  // drags, a fling, the bottom
        SCOPED_TRACE(by);
        lazy.sv->scroll_by(by);
        eager.sv->scroll_by(by);
        帧();
        同位(lazy, eager);
    }
    scene.text_scale(1.25f);  // the player's text size: every line laid out anew
    帧();
    同位(lazy, eager);
}

TEST_F(LazyColumnTest, TheViewStaysPutWhileHeightsAreLearntAndOlderLinesCome) {
    const List lazy = 列表(0, 3000, true);
    帧();
    ASSERT_GT(lazy.lazy->unmeasured(), 0u);  // more than a slice: learnt over frames
    const Node& 末 = lazy.list->child(lazy.list->child_count() - 1);
    const Rect 底 = 末.world_rect();
    while (lazy.lazy->unmeasured() > 0) {
        帧();
        EXPECT_FLOAT_EQ(末.world_rect().y, 底.y);  // at the bottom, the newest line stays
    }

    // Scrolled up, lines put before the first, and their heights learnt, do not move what shows.
    lazy.sv->scroll_by(4000);
    帧();
    const size_t k = 3;
    const Node* 看 = &lazy.lazy->node().child(k);
    const std::string 字 = 看->get<Text>()->plain_text();
    const float y = 看->world_rect().y;
    std::vector<std::string> 更早;
    for (int i = 0; i < 1500; ++i) 更早.push_back("更早" + 第(i));
    lazy.lazy->prepend(std::move(更早));
    for (size_t i = 0; i < 1500 / LazyColumn::slice + 10; ++i) {
        帧();
        for (size_t j = 1; j <= lazy.lazy->made(); ++j)
            if (const Node& n = lazy.lazy->node().child(j); n.get<Text>()->plain_text() == 字) 看 = &n;
        ASSERT_EQ(看->get<Text>()->plain_text(), 字);
        EXPECT_FLOAT_EQ(看->world_rect().y, y) << "frame " << i;
    }
    EXPECT_EQ(lazy.lazy->unmeasured(), 0u);
    EXPECT_EQ(lazy.lazy->size(), 4500u);
}

TEST_F(LazyColumnTest, TextsReadEveryLineAlsoThoseStillToComeAndDumpShowsTheLinesInView) {
    const List lazy = 列表(0, 500, true);
    lazy.lazy->before_reading([&] { lazy.lazy->prepend({"最早", "次早"}); });
    帧();
    std::ostringstream out;
    Driver d(scene, out);
    const auto 文 = d.texts("列表");
    ASSERT_EQ(文.size(), 504u);
    EXPECT_EQ(文[0], "最早");
    EXPECT_EQ(文[1], "次早");
    EXPECT_EQ(文[2], 第(0));
    EXPECT_EQ(文[501], 第(499));
    EXPECT_EQ(文[503], "今年1");
    EXPECT_EQ(d.texts("列表").size(), 504u);  // handed over once
    // The run's own node is not a line: its lines read as the list's own.
    const std::string 树 = d.dump("列表");
    EXPECT_EQ(树.find("往年"), std::string::npos) << 树;
    EXPECT_NE(树.find("  行 \"" + 第(499) + "\""), std::string::npos) << 树;
}

// A line read otherwise (a run of quiet years folded into it) sits as the whole list would put it,
// in view and above it, and is read as it now is.
TEST_F(LazyColumnTest, AReplacedLineSitsAndReadsAsInTheWholeList) {
    const List lazy = 列表(0, 300, true), eager = 列表(520, 300, false);
    for (size_t i = 0; i < 300 / LazyColumn::slice + 2 && lazy.lazy->unmeasured() > 0; ++i) 帧();
    const std::string 长 = 第(10) + "青山不改绿水长流青山不改绿水长流";
    for (auto [i, 字, 位置] :
         {std::tuple{299, 长, 0.0f}, std::tuple{3, 长, 0.0f}, std::tuple{280, std::string("短"), 0.3f}}) {
        SCOPED_TRACE(i);
        lazy.sv->vertical_position(位置);
        eager.sv->vertical_position(位置);
        帧();
        lazy.lazy->replace(static_cast<size_t>(i), 字);
        eager.list->child(static_cast<size_t>(i)).get<Text>()->plain(字);
        帧();
        同位(lazy, eager);
        EXPECT_EQ(lazy.lazy->line(static_cast<size_t>(i)), 字);
    }
    std::ostringstream out;
    Driver d(scene, out);
    EXPECT_EQ(d.texts("列表")[299], 长);
}
