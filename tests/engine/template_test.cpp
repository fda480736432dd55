/*
 * Checks the way from XML text to live nodes, first with Template alone and then through the
 * Assets of a scene. Template::parse gives a description that can be instantiated many times, and
 * faults in either step are expected as a TemplateError with file, line, element and attribute.
 * The Assets tests write files under the driver's asset root and then ask for them by path without
 * extension. Background loads are requested first and arrive when the driver runs a frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.hpp"

using namespace engine;

namespace {
// Nests nodes three deep, with components on several of them and one inactive branch, so that one
// template serves for paths, attributes and visibility.
constexpr const char* unit_xml = R"(<node name="单位" tag="单位" size="160,200">
  <button background="false"/>
  <canvasgroup/>
  <node name="血" anchor="top-stretch" pivot="0.5,1" size="0,40">
    <node name="境界"><text size="24" align="center">练气</text></node>
    <node name="血1"><image color="#c0392b" fill="0.5" hit="false"/></node>
    <node name="气泡" active="false">
      <node name="发言"><text>来战！</text></node>
    </node>
  </node>
</node>)";
}  // namespace

// Two copies come from one parsed template, and a change to the text of the first must not show in
// the second.
TEST(Template, InstantiatesFreshCopies) {
    auto t = Template::parse(unit_xml, "UI/单位.xml");
    auto a = t->instantiate(nullptr);
    auto b = t->instantiate(nullptr);
    EXPECT_EQ(a->name(), "单位");
    EXPECT_EQ(a->tag(), "单位");
    ASSERT_NE(a->find("血/境界"), nullptr);
    EXPECT_EQ(a->find("血/境界")->get<Text>()->plain_text(), "练气");
    EXPECT_FALSE(a->find("血/气泡")->active_self());
    // Lookup by path also passes through inactive nodes: 气泡 is switched off, yet its child is
    // found.
    EXPECT_NE(a->find("血/气泡/发言"), nullptr);
    EXPECT_FLOAT_EQ(a->find("血/血1")->get<Image>()->fill_amount(), 0.5f);
    a->find("血/境界")->get<Text>()->text("筑基");
    EXPECT_EQ(b->find("血/境界")->get<Text>()->plain_text(), "练气");
    EXPECT_FALSE(a->get<Button>()->background());
}

TEST(Template, ErrorsNameFileLineElementAndAttribute) {
    struct Case {
        std::string xml;
        int line;
        // The attribute stays empty when the element itself is at fault, as with the unknown buton
        // or a second text on one node.
        std::string element, attribute;
    };
    std::vector<Case> cases = {
        {"<node name=\"a\">\n  <text colour=\"#fff\"/>\n</node>", 2, "text", "colour"},
        {"<node>\n\n  <node nmae=\"b\"/>\n</node>", 3, "node", "nmae"},
        {"<node>\n  <buton/>\n</node>", 2, "buton", ""},
        {"<node>\n  <image color=\"red\"/>\n</node>", 2, "image", "color"},
        {"<node>\n  <image fill=\"1.5\"/>\n</node>", 2, "image", "fill"},
        {"<node anchor=\"up\"/>", 1, "node", "anchor"},
        {"<node size=\"1,2,3\"/>", 1, "node", "size"},
        {"<node>\n  <text/>\n  <text/>\n</node>", 3, "text", ""},
        {"<node>\n  <scroll/>\n</node>", 2, "scroll", "content"},  // found when instantiated
        {"<node>\n  <component type=\"未注册\"/>\n</node>", 2, "component", "type"},
    };
    for (auto& c : cases) {
        try {
            // Both steps stand in one try because some faults, such as a scroll without content,
            // come to light only when the copy is made. The path is just a label for the messages;
            // no such file is read.
            Template::parse(c.xml, "面板/坏.xml")->instantiate(nullptr);
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const TemplateError& e) {
            EXPECT_EQ(e.file, "面板/坏.xml") << c.xml;
            EXPECT_EQ(e.line, c.line) << c.xml;
            EXPECT_EQ(e.element, c.element) << c.xml;
            EXPECT_EQ(e.attribute, c.attribute) << c.xml;
            EXPECT_NE(std::string(e.what()).find("面板/坏.xml:" + std::to_string(c.line)), std::string::npos);
        }
    }
    // XML that is not well formed, here with one closing tag too few, is reported by the same
    // exception type.
    EXPECT_THROW(Template::parse("<node><node></node>", "x.xml"), TemplateError);
}

TEST(Template, RegisteredComponentsAwakeAfterTheWholeCopy) {
    struct Panel : Component {
        bool saw_child = false;
        // The component element comes before the child nodes in the XML, so finding the button
        // here proves that awake waits until the whole tree is built.
        void awake() override { saw_child = node().find("内容/按钮") != nullptr; }
    };
    register_component<Panel>("样例面板");
    auto copy =
        Template::parse(
            "<node><component type=\"样例面板\"/><node name=\"内容\"><node name=\"按钮\"/></node></node>",
            "x.xml")
            ->instantiate(nullptr);
    EXPECT_TRUE(copy->get<Panel>()->saw_child);
}

// The members' order matters: root is read from the driver's scene, so the driver must be
// constructed first.
struct AssetsTest : ::testing::Test {
    TestDriver driver;
    std::filesystem::path root = driver.scene().assets().root();
    // Creates missing parent folders first, since opening an ofstream does not create them.
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};

TEST_F(AssetsTest, TemplatesParseOnceAndPathsStayInside) {
    write("UI/单位.xml", unit_xml);
    write("xml/道具.xml", "<数据/>");
    write("秘密.txt", "x");
    Assets& a = driver.scene().assets();
    // The same pointer twice means that the second request reused the first parse.
    EXPECT_EQ(a.template_at("UI/单位"), a.template_at("UI/单位"));
    Node& copy = a.instantiate("UI/单位");
    // Instantiating through Assets hangs the copy under the scene root, unlike the parentless
    // copies made from a Template above.
    EXPECT_EQ(copy.parent(), &driver.scene().root());
    EXPECT_EQ(a.text("xml/道具")->text, "<数据/>");
    // Steps upwards, absolute paths, empty names and empty or dot segments are all refused. On
    // disk UI//单位 and UI/./单位 would lead to the file written above, so it is their form that is
    // rejected.
    for (const char* bad : {"../秘密", "UI/../../etc/passwd", "/etc/passwd", "UI//单位", "", "UI/./单位"})
        EXPECT_THROW(a.text(bad), AssetError) << bad;
    EXPECT_THROW(a.instantiate("UI/没有"), AssetError);
    // The try_ form turns a missing file into null, but a path that breaks the rules still throws.
    EXPECT_EQ(a.try_sprite("皮肤/男/没有"), nullptr);
    EXPECT_THROW(a.try_sprite("../x"), AssetError);
}

TEST_F(AssetsTest, NestedTemplatesByReference) {
    write(
        "UI/按钮.xml",
        "<node name=\"按钮\" size=\"300,100\"><button/><node name=\"文本\"><text>确定</text></node></node>");
    write("面板/对话.xml", "<node name=\"对话\"><node ref=\"UI/按钮\" name=\"确定\" pos=\"0,-200\"/></node>");
    write("面板/循环.xml", "<node><node ref=\"面板/循环\"/></node>");
    Node& d = driver.scene().assets().instantiate("面板/对话");
    ASSERT_NE(d.find("确定/文本"), nullptr);
    // The size comes from the referenced template, while the name and position come from the node
    // that refers to it.
    EXPECT_EQ(d.find("确定")->size(), (Vec2{300, 100}));
    EXPECT_EQ(d.find("确定")->anchored_position(), (Vec2{0, -200}));
    // A template that refers to itself would nest without end, so it must end in an error.
    EXPECT_THROW(driver.scene().assets().instantiate("面板/循环"), TemplateError);
}

TEST_F(AssetsTest, BackgroundLoadsArriveInALaterFrameInRequestOrder) {
    write("UI/行.xml", "<node name=\"行\"><text/></node>");
    write("xml/表.xml", "<数据/>");
    Assets& a = driver.scene().assets();
    std::vector<std::string> arrivals;
    // The callbacks hold references to this test's locals and run inside driver.frames, while
    // those are still alive.
    a.load_async("UI/行", [&](Node& n) { arrivals.push_back("node " + n.name()); });
    a.load_text_async("xml/表", [&](auto t) { arrivals.push_back("text " + t->path); });
    a.load_async("UI/行", [&](Node& n) {
        arrivals.push_back("node 2");
        // A request made during an arrival comes a frame later still.
        a.load_async("UI/行", [&](Node&) { arrivals.push_back("node 3"); });
    });
    // The request itself calls nothing back, even for a file that is already there.
    EXPECT_TRUE(arrivals.empty());
    driver.frames(1);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"node 行", "text xml/表", "node 2"}));
    driver.frames(1);
    // Three arrivals from the first frame and the nested request's one from the second.
    EXPECT_EQ(arrivals.size(), 4u);
    // A failed load is contained at arrival, naming the path; strict makes it fatal.
    a.load_async("UI/没有", [](Node&) {});
    try {
        // The missing file makes no trouble at the request; the exception comes out of the frame
        // in which the load would have arrived.
        driver.frames(1);
        ADD_FAILURE() << "no error";
    } catch (const ContainedError& e) {
        EXPECT_NE(std::string(e.what()).find("UI/没有"), std::string::npos);
    }
}

TEST_F(AssetsTest, SvgSpritesLoadOnceWithTheirNativeSize) {
    write("皮肤/男/头像男1.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"160\"><rect width=\"120\" "
          "height=\"160\" fill=\"#c8a96a\"/></svg>");
    write("UI/头像.xml", "<node name=\"头像\"><image sprite=\"皮肤/男/头像男1\" native=\"true\"/></node>");
    auto s = driver.scene().assets().sprite("皮肤/男/头像男1");
    EXPECT_EQ(s->width(), 120);
    EXPECT_EQ(s->height(), 160);
    EXPECT_EQ(driver.scene().assets().sprite("皮肤/男/头像男1"), s);
    Node& head = driver.scene().assets().instantiate("UI/头像");
    // With native="true" and no size given, the node takes the 120 by 160 of its sprite.
    EXPECT_EQ(head.rect_size(), (Vec2{120, 160}));
    EXPECT_EQ(head.get<Image>()->sprite(), s);
    write("UI/坏头像.xml", "<node>\n<image sprite=\"皮肤/男/没有\"/></node>");
    try {
        driver.scene().assets().instantiate("UI/坏头像");
        ADD_FAILURE() << "accepted a missing sprite";
    } catch (const TemplateError& e) {
        // The missing sprite is reported as a fault of the template, at the line of the image that
        // names it, and not as a bare AssetError.
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.attribute, "sprite");
    }
}

TEST(Template, TextContentIsTrimmedAndTagsComeThroughCdata) {
    auto copy = Template::parse(
                    "<node>\n  <text>\n    下一年\n  </text>\n  <node "
                    "name=\"行\"><text><![CDATA[<color=#ff0000>红</color>字]]></text></node>\n</node>",
                    "x.xml")
                    ->instantiate(nullptr);
    // The line breaks and indentation around the words in the XML are dropped.
    EXPECT_EQ(copy->get<Text>()->text(), "下一年");
    // CDATA keeps the XML parser from taking the color tag for an element. It reaches the Text
    // component as markup, and plain_text() leaves it out.
    EXPECT_EQ(copy->find("行")->get<Text>()->plain_text(), "红字");
}
