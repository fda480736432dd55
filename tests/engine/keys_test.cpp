// Scene::key: Escape presses the top-most back button a press would reach, Tab's ring and Enter.
#include <gtest/gtest.h>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/image.hpp"
#include "engine/template.hpp"

namespace engine {
namespace {

constexpr const char* 页面 = R"(<node name="页" anchor="stretch">
  <node name="上" anchor="top" pivot="0.5,1" pos="0,-100" size="400,100"><button/><text>上</text></node>
  <node name="下" anchor="bottom" pivot="0.5,0" pos="0,100" size="400,100"><button/><text>下</text></node>
  <node name="板" anchor="stretch" margin="0,0,0,1000">
    <image color="#101010"/>
    <node name="关" anchor="top-right" pivot="1,1" size="200,100"><button back="true"/><text>关</text></node>
  </node>
  <node name="幕" anchor="stretch"><image color="#000000c0"/></node>
</node>)";

struct 按键 : ::testing::Test {
    TestDriver d;
    Node* 页 = nullptr;
    std::vector<std::string> 按过;
    void SetUp() override {
        页 = &d.show(Template::parse(页面, "页.xml")->instantiate(nullptr));
        for (const char* n : {"上", "下", "板/关"}) {
            std::string 名 = n;
            页->at(n).get<Button>()->on_press([this, 名] { 按过.push_back(名); });
        }
        页->at("幕").set_active(false);
    }
};

TEST_F(按键, Escape按下最上面够得着的返回键_否则交给绑定) {
    int 绑定 = 0;
    d.scene().bind_key(Key::escape, [&] { ++绑定; });
    ASSERT_TRUE(页->at("板/关").get<Button>()->back());  // read from back="true"
    d.key(Key::escape);
    EXPECT_EQ(按过, (std::vector<std::string>{"板/关"}));
    EXPECT_EQ(绑定, 0);
    // Under a veil the back button can't be reached: the key goes to its bindings.
    页->at("幕").set_active(true);
    d.key(Key::escape);
    EXPECT_EQ(按过.size(), 1u);
    EXPECT_EQ(绑定, 1);
    // Nothing to close and nothing bound (the home screen): nothing happens.
    d.scene().unbind_key(1);
    页->at("幕").set_active(false);
    页->at("板").set_active(false);
    d.key(Key::escape);
    EXPECT_EQ(按过.size(), 1u);
}

TEST_F(按键, Tab轮流圈住可按的按钮_回车按被圈的) {
    页->at("板").set_active(false);
    auto& 环 = d.scene().focus_ring();
    int 回车 = 0;
    d.scene().bind_key(Key::enter, [&] { ++回车; });
    d.key(Key::enter);
    EXPECT_EQ(回车, 1);  // no ring: Enter is its binding's
    d.key(Key::tab);
    ASSERT_NE(环.shown(), nullptr);
    EXPECT_EQ(环.shown()->node().name(), "上");  // reading order: top first
    d.key(Key::tab);
    EXPECT_EQ(环.shown()->node().name(), "下");
    d.key(Key::tab);
    EXPECT_EQ(环.shown()->node().name(), "上");  // round again
    d.key(Key::enter);
    d.key(Key::space);
    EXPECT_EQ(按过, (std::vector<std::string>{"上", "上"}));
    EXPECT_EQ(回车, 1);
    // A disabled button is passed over; under a veil nothing is ringed and Enter is the binding's.
    页->at("下").get<Button>()->interactable(false);
    d.key(Key::tab);
    EXPECT_EQ(环.shown()->node().name(), "上");
    页->at("幕").set_active(true);
    d.key(Key::enter);
    EXPECT_EQ(回车, 2);
    d.key(Key::tab);
    EXPECT_EQ(环.shown(), nullptr);
}

TEST(按键名, 脚本与文字模式用的名字) {
    EXPECT_EQ(key_named("escape"), Key::escape);
    EXPECT_EQ(key_named("a"), Key::letter_a);
    EXPECT_EQ(key_named("3"), Key::digit3);
    EXPECT_EQ(key_named("Escape"), std::nullopt);
    EXPECT_EQ(key_named(""), std::nullopt);
}

}  // namespace
}  // namespace engine
