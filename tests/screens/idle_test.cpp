// Left alone, every screen lets the window sleep: after the frames its arrival brings, nothing in the
// scene wants the next one (a timer, a toast's end may still be scheduled).
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.hpp"
#include "life/auto_advance.hpp"
#include "tests/life/life_fixture.hpp"
#include "tests/screens/front_fixture.hpp"

namespace {

// Why the scene would run its next frame now, one reason a line ("" when it can sleep).
std::string 为何不闲(engine::Scene& 场景) {
    for (int i = 0; i < 3; ++i) 场景.frame();  // what the screen's arrival started settles
    std::string 因;
    for (auto& x : 场景.due_now()) 因 += x + "\n";
    return 因;
}

// Frames as the window runs them: one when one is due, else after sleeping until the next timer, and
// none once nothing is scheduled. Returns the virtual seconds it ran.
double 像窗口一样(engine::Scene& 场景, double 至多) {
    const double 起 = 场景.time();
    while (场景.time() - 起 < 至多) {
        const double 等 = 场景.idle_seconds();
        if (等 < 0) break;
        场景.frame(std::max(等, 1.0 / 60));
    }
    return 场景.time() - 起;
}

struct 屏 {
    const char* 名;
    std::function<void()> 去;
};

TEST_F(前台测试, 首页与它打开的屏都闲着) {
    启动();
    EXPECT_EQ(为何不闲(d->scene()), "");
    const std::vector<屏> 各屏{
        {"往生录", [&] { d->tap("往生录"); }},
        {"设置", [&] { d->tap("设置"); }},
        {"存档面板", [&] { d->tap("开始修仙"); }},
    };
    for (const auto& s : 各屏) {
        SCOPED_TRACE(s.名);
        s.去();
        d->settle();
        EXPECT_EQ(为何不闲(d->scene()), "");
        d->key(engine::Key::escape);
        d->tap_if("返回");
        d->settle();
    }
}

struct 闲着的主页 : 主页测试 {
    engine::Driver::VerbsScope 命令;
    闲着的主页() { 注册自动指令(); }
    std::string 为何不闲() { return ::为何不闲(d.scene()); }
};

TEST_F(闲着的主页, 主页与侧板地图设置都闲着) {
    主->_年龄 = 20;
    打开();
    EXPECT_EQ(为何不闲(), "");
    const std::vector<屏> 各屏{
        {"人物", [&] { d.tap("人物"); }}, {"财富", [&] { d.tap("财富"); }},
        {"坐骑", [&] { d.tap("坐骑"); }}, {"商店", [&] { 页->打开商店面板(); }},
        {"地图", [&] { d.tap("地图"); }}, {"设置", [&] { d.tap("设置"); }},
    };
    for (const auto& s : 各屏) {
        SCOPED_TRACE(s.名);
        s.去();
        d.settle();
        EXPECT_EQ(为何不闲(), "");
        d.key(engine::Key::escape);
        d.settle();
        EXPECT_EQ(为何不闲(), "");
    }
}

// Auto-advance's next press is a timer: between presses the scene sleeps until it, and the window,
// sleeping, keeps the pace.
TEST_F(闲着的主页, 自动推进在两次之间只等它的下一次) {
    主->_年龄 = 20;
    打开();
    d.run_line("auto on 2");
    EXPECT_EQ(为何不闲(), "");
    const double 等 = d.scene().idle_seconds();
    EXPECT_GT(等, 0);
    EXPECT_LE(等, 0.5);
    const size_t 年 = 日志().size();
    像窗口一样(d.scene(), 3);
    EXPECT_NEAR(static_cast<double>(日志().size() - 年), 6, 1);
    d.run_line("auto off");
    d.settle();
    EXPECT_EQ(为何不闲(), "");
    EXPECT_LT(像窗口一样(d.scene(), 10), 10);  // nothing left to wake for
}

TEST_F(闲着的主页, 等出手的战斗闲着_出手后打到分出胜负) {
    主->_年龄 = 8;
    主->_攻击 += 20;
    打开();
    掷(9);  // the village bully
    层铺满画布();
    d.tap("奋起反抗");
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("战斗"));
    像窗口一样(d.scene(), 1);  // the odds on its header are estimated over its first frames
    EXPECT_EQ(为何不闲(), "") << "the first move";
    // The turns as the window runs them: what the blows leave is looked at, and the battle ends.
    for (int 回合 = 0; 回合 < 100 && 资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗"); ++回合) {
        d.tap_if("3");  // the press's own frame, as the window's input brings it
        像窗口一样(d.scene(), 30);
        if (回合 == 0) EXPECT_EQ(为何不闲(), "") << "the next move";
    }
    EXPECT_FALSE(资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗"));
}

TEST_F(闲着的主页, 此生闲着) {
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    打开();
    d.tap("结束吧");
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("此生"));
    EXPECT_EQ(为何不闲(), "");
}

}  // namespace
