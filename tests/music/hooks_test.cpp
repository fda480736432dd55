// The screens tell the music what happens as a player meets it: the home screen, a life's place, a
// year, a press, the volumes of 设置 at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/button.hpp"
#include "framework/settings.hpp"
#include "tests/music/sound_record.hpp"
#include "tests/screens/front_fixture.hpp"

namespace {
using xianlu_test::声音记录;

class 声音钩子 : public 前台测试 {};

TEST_F(声音钩子, 首页有首页的乐_进了一世随地点_下一年有声) {
    声音记录 录;
    启动();
    ASSERT_FALSE(录.场.empty());
    EXPECT_EQ(录.场.back(), 场合::首页);
    // The settings' volumes reach the music from the start.
    ASSERT_FALSE(录.音量.empty());
    EXPECT_EQ(录.音量.back(), (声音记录::量{60, 80, false}));

    写存档(一条命的存档());
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    EXPECT_EQ(录.场.back(), 场合::地点);
    EXPECT_TRUE(录.有(声响::按下));

    录.声.clear();
    d->tap("下一年");
    d->settle();
    // The press, then the year it brings.
    ASSERT_GE(录.声.size(), 2u);
    EXPECT_EQ(录.声[0], 声响::按下);
    EXPECT_EQ(录.声[1], 声响::一年);
}

TEST_F(声音钩子, 音量与静音按下即生效并记住) {
    声音记录 录;
    启动();
    d->seconds(2.5);
    d->tap("设置");
    d->settle();
    for (const char* 名 : {"音乐_0", "音效_100", "静音_1"}) d->tap(名);
    EXPECT_EQ(录.音量.back(), (声音记录::量{0, 100, true}));
    const 设置 存 = 读取设置(d->platform().preferences()).值;
    EXPECT_EQ(存.音乐, 0);
    EXPECT_EQ(存.音效, 100);
    EXPECT_TRUE(存.静音);
    for (const char* 名 : {"音乐_0", "音效_100", "静音_1"})
        EXPECT_TRUE(d->find_visible(名)->get<engine::Button>()->selected()) << 名;
    EXPECT_FALSE(d->find_visible("音乐_60")->get<engine::Button>()->selected());
}
}  // namespace
