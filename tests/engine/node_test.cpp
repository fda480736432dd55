/*
 * Exercises the node tree of a scene: lookups, component searches, reparenting, rectangles,
 * destruction and the steps run by a frame. The tests build small trees under the scene's root and
 * compare addresses, rectangles or a log. Creating and moving nodes takes effect at once, while
 * starts, updates and the removal of destroyed nodes wait for scene.frame(), so tests about those
 * call it before they look. The scenes are strict, which lets check() turn a contained error into
 * an exception.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {
// Writes one entry per lifecycle call, the step and then the node's name, into a vector the test
// owns, so a single log shows the order of steps across several nodes. The name is read when the
// step runs, not when the component is added.
struct Probe : Component {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void awake() override { log->push_back("awake " + node().name()); }
    void start() override { log->push_back("start " + node().name()); }
    void update() override { log->push_back("update " + node().name()); }
    void on_destroy() override { log->push_back("destroy " + node().name()); }
};

struct NodeTest : ::testing::Test {
    Scene scene{SceneOptions{.strict = true}};
    Node& root = scene.root();
};
}  // namespace

TEST_F(NodeTest, LookupsByNameAndPathIncludeInactiveNodes) {
    Node& unit = root.create_child("单位");
    Node& blood = unit.create_child("血");
    blood.set_active(false);
    Node& realm = blood.create_child("境界");
    unit.create_child("蓝").create_child("名称");
    // The path is relative to unit and passes through the inactive 血.
    EXPECT_EQ(unit.find("血/境界"), &realm);
    EXPECT_EQ(unit.child_named("蓝")->child_named("名称"), unit.find("蓝/名称"));
    EXPECT_EQ(unit.find("血/没有"), nullptr);
    EXPECT_EQ(unit.find_descendant("境界"), &realm);
    EXPECT_THROW(unit.at("血/没有"), LookupError);
    try {
        unit.at("蓝/没有");
    } catch (const LookupError& e) {
        // The message must carry both the path asked for and the node where the search began.
        EXPECT_NE(std::string(e.what()).find("蓝/没有"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("单位"), std::string::npos);
    }
    // Hiding 血 leaves the child's own flag alone; only the state worked out through its ancestors
    // turns false.
    EXPECT_FALSE(realm.active_in_hierarchy());
    EXPECT_TRUE(realm.active_self());
}

TEST_F(NodeTest, ComponentsInSubtreeSkipInactiveAndKeepTreeOrder) {
    Node& panel = root.create_child("面板");
    panel.add<Text>();
    Node& a = panel.create_child("文本");
    a.add<Text>();
    // Two siblings share a name on purpose, so the checks below compare addresses.
    Node& b = panel.create_child("文本");
    b.add<Image>();
    Node& hidden = panel.create_child("隐藏");
    hidden.set_active(false);
    hidden.create_child("2").add<Button>();
    // Asking for the base type finds both Text and Image, and the starting node itself counts. The
    // Button is left out because its parent is hidden; passing true, as in the last check, brings
    // it in.
    auto all = panel.components_in_subtree<UiElement>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->node(), &panel);
    EXPECT_EQ(&all[1]->node(), &a);
    EXPECT_EQ(&all[2]->node(), &b);
    EXPECT_EQ(panel.components_in_subtree<Button>(true).size(), 1u);
}

TEST_F(NodeTest, ReparentKeepsScreenPlace) {
    Node& a = root.create_child("a");
    a.anchored_position({100, 200});
    a.local_scale({2, 2});
    Node& b = root.create_child("b");
    b.anchored_position({-300, 50});
    Node& t = a.create_child("t");
    t.anchored_position({10, 20});
    Vec2 before = t.world_position();
    Vec2 scale_before = t.world_scale();
    // a is scaled by 2 and b is not, so keeping the place means recomputing t's local scale as
    // well as its position.
    t.set_parent(b, true);
    EXPECT_EQ(t.parent(), &b);
    EXPECT_NEAR(t.world_position().x, before.x, 1e-3);
    EXPECT_NEAR(t.world_position().y, before.y, 1e-3);
    EXPECT_NEAR(t.world_scale().x, scale_before.x, 1e-5);
    // Without keeping the place the local values stay and the node moves with its parent.
    Vec2 local = t.anchored_position();
    t.set_parent(a, false);
    EXPECT_EQ(t.anchored_position(), local);
    // t is a child of a again by now, so this move would close a cycle.
    EXPECT_THROW(a.set_parent(t), TreeError);
}

TEST_F(NodeTest, RectTransformFollowsAnchorsAndPivot) {
    Node& panel = root.create_child("p");
    panel.anchors({0, 0}, {1, 1});
    panel.size({0, 0});
    EXPECT_EQ(panel.world_rect(), (Rect{0, 0, 1080, 2160}));
    Node& top = panel.create_child("top");
    top.anchors({0.5f, 1}, {0.5f, 1});
    top.pivot({0.5f, 1});
    top.size({200, 100});
    top.anchored_position({0, -10});
    // Left edge: anchor 0.5 * 1080 = 540, less the pivot's 0.5 * 200, gives 440. Top edge: 2160 -
    // 10 = 2150, less the height of 100, gives a bottom of 2050; y grows upwards.
    EXPECT_EQ(top.world_rect(), (Rect{440, 2050, 200, 100}));
    // Offsets of a stretched node inset it from the parent's edges.
    Node& inset = panel.create_child("inset");
    inset.anchors({0, 0}, {1, 1});
    inset.offset_min({10, 20});
    inset.offset_max({-30, -40});
    // The right edge is 1080 - 30 = 1050 and the top 2160 - 40 = 2120, so the size is 1050 - 10 =
    // 1040 by 2120 - 20 = 2100.
    EXPECT_EQ(inset.world_rect(), (Rect{10, 20, 1040, 2100}));
    inset.offset_min({0, 0});
    inset.offset_max({0, 0});
    EXPECT_EQ(inset.world_rect(), (Rect{0, 0, 1080, 2160}));
}

TEST_F(NodeTest, DestroyIsDeferredAndHandlesGoEmpty) {
    std::vector<std::string> log;
    Node& list = root.create_child("列表");
    for (int i = 0; i < 3; ++i) list.create_child(std::to_string(i)).add<Probe>(&log);
    Ref<Node> first = list.child(0);
    Ref<Probe> probe = *list.child(0).get<Probe>();
    size_t count = list.child_count();
    // destroy() leaves the child in the list until the frame, so the indices stay valid and no
    // child is skipped.
    for (size_t i = 0; i < count; ++i) list.child(i).destroy();  // the loop keeps using what it counted
    EXPECT_EQ(list.child_count(), 3u);
    EXPECT_TRUE(first);
    scene.frame();
    EXPECT_EQ(list.child_count(), 0u);
    EXPECT_FALSE(first);
    EXPECT_FALSE(probe.alive());
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_THROW(first->name(), DeadHandle);
    EXPECT_THROW(*probe, DeadHandle);
    // The component's on_destroy ran exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy 0"), 1);
    // A handle that never pointed at anything throws just like one whose node has died.
    Ref<Node> empty;
    EXPECT_THROW(empty->name(), DeadHandle);
}

TEST_F(NodeTest, TreeChangesAreRefusedDuringLayout) {
    struct Meddler : Component {};
    Node& a = root.create_child("a");
    bool refused = false;
    {
        // The lock lasts until the closing brace; after it the same create_child call must
        // succeed.
        detail::TreeWalkLock lock;
        try {
            a.create_child("b");
        } catch (const TreeError&) {
            refused = true;
        }
        EXPECT_THROW(a.set_as_first_sibling(), TreeError);
    }
    EXPECT_TRUE(refused);
    EXPECT_NO_THROW(a.create_child("b"));
}

TEST_F(NodeTest, StepsRunInFrameOrder) {
    std::vector<std::string> log;
    Node& n = root.create_child("n");
    n.add<Probe>(&log);
    // awake runs inside add(), before any frame; start and the first update then share the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"awake n"}));
    scene.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"awake n", "start n", "update n"}));
    n.set_active(false);
    scene.frame();
    EXPECT_EQ(log.size(), 3u);  // no update while inactive
}

TEST_F(NodeTest, ContainedErrorsAreLoggedWithTheirPlace) {
    struct Boom : Component {
        void update() override { throw std::runtime_error("坏了"); }
    };
    root.create_child("炸").add<Boom>();
    // The exception does not leave frame(): it is recorded with the step, the node's path and the
    // original message. check() throws later and empties the list.
    scene.frame();
    ASSERT_EQ(scene.errors().size(), 1u);
    EXPECT_NE(scene.errors()[0].find("update step of"), std::string::npos);
    EXPECT_NE(scene.errors()[0].find("根/炸"), std::string::npos);
    EXPECT_NE(scene.errors()[0].find("坏了"), std::string::npos);
    EXPECT_THROW(scene.check(), ContainedError);  // strict: fatal
    EXPECT_TRUE(scene.errors().empty());
}

// The step walk leaves out hidden subtrees and finished components; whatever is hidden, shown,
// moved or added between frames, exactly the active components step, in tree order. In a long
// list (lines without components between them) the walk looks for them from both ends.
TEST(NodeSteps, ReachExactlyTheActiveComponentsWhateverChanges) {
    using V = std::vector<std::string>;
    for (int quiet : {0, 20}) {
        SCOPED_TRACE(quiet);
        Scene scene{SceneOptions{.strict = true}};
        Node& root = scene.root();
        std::vector<std::string> log;
        Node& list = root.create_child("列表");
        auto lines_without_steps = [&] {
            for (int i = 0; i < quiet; ++i) list.create_child("静");
        };
        list.create_child("甲").add<Probe>(&log);
        lines_without_steps();
        list.create_child("乙").add<Probe>(&log);
        list.create_child("丙").add<Probe>(&log);
        lines_without_steps();
        Node& hidden = list.create_child("丁");
        hidden.set_active(false);
        hidden.create_child("戊").add<Probe>(&log);
        list.create_child("己").add<Text>();  // starts, then leaves the walk
        auto frame = [&] {
            // Drops the awake entries written by add() since the last frame; the filter below then
            // leaves out starts, and substr(7) cuts "update " off, leaving the node's name.
            log.clear();
            scene.frame();
            std::vector<std::string> steps;
            for (auto& l : log)
                if (l.rfind("update ", 0) == 0) steps.push_back(l.substr(7));
            return steps;
        };
        EXPECT_EQ(frame(), (V{"甲", "乙", "丙"}));
        list.at("乙").set_active(false);
        EXPECT_EQ(frame(), (V{"甲", "丙"}));
        hidden.set_active(true);
        EXPECT_EQ(frame(), (V{"甲", "丙", "戊"}));
        hidden.at("戊").set_parent(list.at("乙"));  // moved under a hidden node
        EXPECT_EQ(frame(), (V{"甲", "丙"}));
        // detach() hands over ownership, and add_child puts the node at the end of the list. That
        // is why 丙 later steps after 戊 and just before 庚, which is created after it.
        auto away = list.at("丙").detach();
        away->set_active(false);
        list.add_child(std::move(away));  // back in, hidden
        list.create_child("庚").add<Probe>(&log);
        EXPECT_EQ(frame(), (V{"甲", "庚"}));
        // Hiding the list stops all steps below it without touching the children's own flags, so
        // showing it again restores just those not hidden themselves.
        list.set_active(false);
        EXPECT_EQ(frame(), V{});
        list.set_active(true);
        list.at("乙").set_active(true);
        list.at("丙").set_active(true);
        EXPECT_EQ(frame(), (V{"甲", "乙", "戊", "丙", "庚"}));
        // Without quiet lines the list has 6 children and index 3 is 己; with 20 in each run it has
        // 46 and index 23 is a quiet line. Both lie between 乙 and 丙, so the same order is
        // expected. Adding a component must bring such a node back into the walk.
        Node& middle = list.child(list.child_count() / 2);  // 己, or a line among the quiet ones
        middle.name("中");
        middle.add<Probe>(&log);
        EXPECT_EQ(frame(), (V{"甲", "乙", "戊", "中", "丙", "庚"}));
    }
}
