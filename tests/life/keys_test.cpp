// The main page's keys (docs/keys.md): what each key does on each screen.
#include <gtest/gtest.h>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "life/auto_advance.hpp"
#include "tests/life/life_fixture.hpp"

namespace {

struct 按键测试 : 主页测试 {
    void 按(const char* 名) {
        d.key(*engine::key_named(名));
        d.settle();
    }
    bool 侧板开着(const char* 板) { return 页->节点(板).anchored_position().x > -1000; }
    bool 有(const char* 名) { return d.find_visible(名) != nullptr; }
};

TEST_F(按键测试, 各键在各处的作用) {
    struct 例 {
        const char* 说明;
        int 年龄;
        std::function<void(按键测试&)> 之前;
        const char* 键;
        std::function<bool(按键测试&)> 之后;
    };
    auto 无 = [](按键测试&) {};
    const std::vector<例> 例子{
        {"1 打开人物", 20, 无, "1", [](按键测试& t) { return t.侧板开着("角色"); }},
        {"2 打开财富", 20, 无, "2", [](按键测试& t) { return t.侧板开着("财富"); }},
        {"3 打开地图", 20, 无, "3", [](按键测试& t) { return t.资源->面板字典.contains("地图"); }},
        {"11 岁前 3 不开地图", 5, 无, "3", [](按键测试& t) { return !t.资源->面板字典.contains("地图"); }},
        {"Esc 关财富", 20, [](按键测试& t) { t.页->打开财富面板(); }, "escape",
         [](按键测试& t) { return !t.侧板开着("财富"); }},
        {"Esc 关地图", 20,
         [](按键测试& t) {
             t.d.tap("地图");
             t.d.settle();
         },
         "escape", [](按键测试& t) { return !t.资源->面板字典.contains("地图") && !t.有("返回首页？"); }},
        {"Esc 无物可关时先问", 20, 无, "escape",
         [](按键测试& t) { return t.有("返回首页？") && t.资源->面板字典.contains("主页"); }},
        {"Esc 关掉询问", 20, [](按键测试& t) { t.按("escape"); }, "escape",
         [](按键测试& t) { return !t.有("返回首页？") && t.资源->面板字典.contains("主页"); }},
        {"询问里回车按不到下一年", 20, [](按键测试& t) { t.按("escape"); }, "enter",
         [](按键测试& t) { return t.主->_年龄 == 20; }},
        {"确定才返回", 20,
         [](按键测试& t) {
             t.按("escape");
             t.d.tap("确定");
         },
         "space", [](按键测试& t) { return !t.资源->面板字典.contains("主页"); }},
        {"A 开自动", 20, 无, "a", [](按键测试& t) { return t.页->get<自动推进>()->开着(); }},
        {"A 再按关自动", 20, [](按键测试& t) { t.按("a"); }, "a",
         [](按键测试& t) { return !t.页->get<自动推进>()->开着(); }},
        {"回车按下一年", 20, 无, "enter", [](按键测试& t) { return t.主->_年龄 == 21; }},
    };
    for (const auto& 例 : 例子) {
        SCOPED_TRACE(例.说明);
        主->_年龄 = 例.年龄;
        打开();
        例.之前(*this);
        d.settle();
        按(例.键);
        EXPECT_TRUE(例.之后(*this));
        // Back to a plain page for the next case.
        if (资源->面板字典.contains("地图")) 资源->面板字典.at("地图")->关闭面板();
        if (资源->面板字典.contains("主页")) {
            页->get<自动推进>()->关();
            if (auto* 问 = 页->node().find("返回询问")) 问->destroy();
            for (const char* 关 : {"财富_0", "角色_0"}) 页->点击(关);
            页->关闭面板();
        }
        d.settle();
    }
}

TEST_F(按键测试, Tab的焦点环_回车按下被圈的按钮) {
    主->_年龄 = 20;
    打开();
    auto& 环 = d.scene().focus_ring();
    EXPECT_EQ(环.shown(), nullptr);
    // Tab walks the pressable buttons; Enter presses the ringed one, not 下一年.
    for (int i = 0; i < 20 && !(环.shown() && 环.shown()->node().name() == "2"); ++i) 按("tab");
    ASSERT_NE(环.shown(), nullptr);
    ASSERT_EQ(环.shown()->node().name(), "2");
    按("enter");
    EXPECT_TRUE(侧板开着("财富"));
    EXPECT_EQ(主->_年龄, 20);
    // The panel covers the ringed button: the ring moves on to what can be pressed now.
    按("tab");
    ASSERT_NE(环.shown(), nullptr);
    按("escape");
    EXPECT_FALSE(侧板开着("财富"));
    // A pointer press hides the ring; Enter is 下一年's again.
    const engine::Rect 钮 = d.find_button("下一年", true)->node().world_rect();
    const engine::Vec2 中{钮.x + 钮.w / 2, 钮.y + 钮.h / 2};
    d.scene().push({engine::InputEvent::Kind::pointer_down, 中});
    d.scene().push({engine::InputEvent::Kind::pointer_up, 中});
    d.settle();
    EXPECT_EQ(环.shown(), nullptr);
    按("enter");
    EXPECT_EQ(主->_年龄, 22);
}

TEST_F(按键测试, 连按回车排队_一年一次_遇到抉择就作废) {
    主->_年龄 = 20;
    打开();
    auto 连按 = [&](int 次) {
        for (int i = 0; i < 次; ++i)
            d.scene().push({engine::InputEvent::Kind::key, {}, 0, engine::Key::enter});
        d.settle();
    };
    // Ten presses at once: the first is the year's, eight more wait; the tenth is one too many.
    连按(10);
    EXPECT_EQ(主->_年龄, 29);
    EXPECT_EQ(末行(), "29岁：无事发生");
    EXPECT_EQ(页->get<自动推进>()->排队数(), 0);
    // A choice in the first year: the seven presses queued behind it are dropped, the choice left
    // as it came.
    随机.排({1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 1});  // breakthrough, friend, willing ×2, four encounters
    连按(8);
    EXPECT_EQ(主->_年龄, 30);
    EXPECT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    EXPECT_EQ(页->get<自动推进>()->排队数(), 0);
    const int 年 = 主->_年龄;
    连按(3);
    EXPECT_EQ(主->_年龄, 年);
}

// Text mode's keys on the real page (docs/keys.md): 下一年 keeps n and the panels 1 / 2 / 3 whatever
// the year offers beside them; the year's other buttons take letters.
TEST_F(按键测试, 文字模式的键不随按钮多少而动) {
    主->_年龄 = 20;
    打开();
    auto 屏 = [&] { return engine::text_mode_screen(d.scene()); };
    auto 有行 = [&](const std::string& 行) { return 屏().find("\n" + 行 + "\n") != std::string::npos; };
    for (const char* 行 : {"[n] 下一年", "[1] 人物", "[2] 财富", "[3] 地图", "[s] 设置", "[0] 返回"})
        EXPECT_TRUE(有行(行)) << 行 << "\n" << 屏();
    EXPECT_EQ(屏().rfind("主页\n李青　20岁　", 0), 0u) << 屏();  // where, then the status line
    // The merchant's year: 看看货 beside 下一年 moves nothing.
    随机.排({1, 1, 1, 1, 1, 1, 0.05f});
    掷(20);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"下一年", "看看货"}));
    EXPECT_TRUE(有行("[n] 下一年")) << 屏();
    EXPECT_TRUE(有行("[c] 看看货")) << 屏();
    EXPECT_TRUE(有行("[1] 人物"));
    // A side panel opened shows alone, its keys its own.
    按("2");
    EXPECT_EQ(屏().rfind("随身财物\n李青　20岁　", 0), 0u) << 屏();
    EXPECT_TRUE(有行("[0] 关闭"));
    EXPECT_EQ(屏().find("看看货"), std::string::npos) << 屏();
}

}  // namespace
