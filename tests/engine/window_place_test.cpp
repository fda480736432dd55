// Where the window opens: fitted to a display at 1:2, or where the player left it.
#include <gtest/gtest.h>

#include "engine/frontends.hpp"

using engine::Rect;

TEST(WindowPlace, FitsTheUsableAreaAtHalfItsHeight) {
    struct Case {
        Rect usable, fitted;
    };
    const Case cases[] = {
        {{0, 0, 1366, 728}, {501, 0, 364, 728}},        // a laptop less its taskbar
        {{0, 27, 1920, 1053}, {697, 27, 526, 1053}},    // a panel at the top
        {{1920, 0, 1080, 1920}, {1980, 0, 960, 1920}},  // a second, portrait display
        {{0, 0, 400, 1000}, {0, 100, 400, 800}},        // narrower than 1:2: the width decides
    };
    for (const auto& c : cases) {
        const Rect r = engine::fit_portrait(c.usable);
        EXPECT_EQ(r.x, c.fitted.x);
        EXPECT_EQ(r.y, c.fitted.y);
        EXPECT_EQ(r.w, c.fitted.w);
        EXPECT_EQ(r.h, c.fitted.h);
        EXPECT_LE(r.w * 2, r.h + 1);
    }
}

TEST(WindowPlace, ARememberedPlaceIsReadOnlyWhenSound) {
    auto r = engine::parse_window_place("-20,40,540,1080");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, -20);
    EXPECT_EQ(r->y, 40);
    EXPECT_EQ(r->w, 540);
    EXPECT_EQ(r->h, 1080);
    for (const char* bad : {"", "1,2,3", "0,0,540,1080,1", "0,0,100,100", "a,0,540,1080", "0,0,540,1080\n",
                            "0,0,-540,1080", "0,0,9999999,1080"})
        EXPECT_FALSE(engine::parse_window_place(bad)) << bad;
}
