// Every label of every screen reads at WCAG AA (4.5:1 against what lies under it) in both themes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "framework/theme.hpp"
#include "tests/life/life_fixture.hpp"
#include "tests/screens/front_fixture.hpp"

namespace {

// The labels under 4.5:1, "name 「text」 ratio" a line.
std::string 看不清的(engine::Driver& d) {
    std::string 差;
    // An empty result means every label passes, so callers can join the results of several
    // screens. The 40 counts bytes, about 13 Chinese characters in UTF-8.
    for (const auto& c : d.text_contrasts())
        if (c.ratio < 4.5f)
            差 += c.name + " 「" + c.text.substr(0, 40) + "」 " + std::to_string(c.ratio) + "\n";
    return 差;
}

TEST_F(前台测试, 首页与存档各屏两种主题都看得清) {
    启动({360, 640});
    // One launch serves both themes, so each pass has to end back on the home page, where the next
    // one starts.
    for (const char* 主题 : {"墨", "纸"}) {
        应用主题(主题);
        d->settle();
        std::string 差 = 看不清的(*d);
        d->tap("设置");
        d->settle();
        差 += 看不清的(*d);
        d->tap("关闭");
        d->settle();
        d->tap("往生录");
        d->settle();
        差 += 看不清的(*d);
        d->key(engine::Key::escape);
        // Tapped only if Escape has left the button on screen.
        d->tap_if("返回");
        d->settle();
        d->tap("开始修仙");
        d->settle();
        d->tap("存档0");
        d->settle();
        // Slot 0 is empty in a fresh data dir, so this measures the first step of character
        // creation.
        差 += 看不清的(*d);
        d->tap("返回");
        d->settle();
        EXPECT_TRUE(差.empty()) << 主题 << "\n" << 差;
    }
}

TEST_F(主页测试, 主页侧板地图与战斗两种主题都看得清) {
    主->_年龄 = 8;
    主->_攻击 += 20;
    打开();
    for (const char* 主题 : {"墨", "纸"}) {
        应用主题(主题);
        d.settle();
        std::string 差 = 看不清的(d);
        for (const char* 侧板 : {"人物", "财富", "坐骑"}) {
            d.tap(侧板);
            d.settle();
            差 += 看不清的(d);
            d.key(engine::Key::escape);
            d.settle();
        }
        EXPECT_TRUE(差.empty()) << 主题 << "\n" << 差;
    }
    // Age 9 brings the village bully, whose 奋起反抗 choice opens the battle.
    掷(9);
    d.tap("奋起反抗");
    d.settle();
    // No move is made between the themes, so the battle is still open for the second.
    for (const char* 主题 : {"墨", "纸"}) {
        应用主题(主题);
        d.settle();
        const std::string 差 = 看不清的(d);
        EXPECT_TRUE(差.empty()) << "战斗 " << 主题 << "\n" << 差;
    }
}

}  // namespace
