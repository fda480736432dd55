// The paper theme: the ink palette with its lightness turned over.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.hpp"
#include "framework/theme.hpp"

namespace {
// Weighted brightness from 0 to 1, as the weights add up to 1. The dark 底 below gives about 21.5 /
// 255 = 0.08, and the light 字 about 0.89.
float 亮度(engine::Color c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255;
}
}  // namespace

TEST(主题, 纸色把深浅翻过来而色相与透明度不变) {
    const engine::Color 底{0x12, 0x16, 0x1c, 0xff}, 字{0xe8, 0xe4, 0xd8, 0xff}, 红{0xc0, 0x50, 0x4d, 0x80};
    EXPECT_GT(亮度(纸色(底)), 0.8f);
    EXPECT_LT(亮度(纸色(字)), 0.25f);
    const engine::Color 纸红 = 纸色(红);
    EXPECT_GT(纸红.r, 纸红.g);  // still red
    EXPECT_GT(纸红.r, 纸红.b);
    EXPECT_EQ(纸红.a, 0x80);
    EXPECT_FALSE(主题调色("墨"));
    EXPECT_TRUE(主题调色("纸"));
}

TEST(主题, 场景按调色板作画而精灵原色不动) {
    engine::Scene 场景{engine::SceneOptions{.strict = true}};
    engine::Node& 面 = 场景.root().create_child("面");
    面.anchors({0, 0}, {1, 1});
    面.size({0, 0});
    面.add<engine::Image>().color({0x12, 0x16, 0x1c, 0xff});
    场景.palette(主题调色("纸"));
    SDL_Surface* s = engine::render_to_surface(场景, 270, 540);
    ASSERT_NE(s, nullptr);
    // RGBA32 fixes the byte order as r, g, b, a on every platform, so p[0] to p[2] can be compared
    // directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // The middle pixel, row 270 and column 135. Rows are stepped by pitch, since they may be
    // padded beyond 270 * 4 bytes.
    auto* p = static_cast<uint8_t*>(rgba->pixels) + 270 * rgba->pitch + 135 * 4;
    const engine::Color 应 = 纸色({0x12, 0x16, 0x1c, 0xff});
    EXPECT_EQ(p[0], 应.r);
    EXPECT_EQ(p[1], 应.g);
    EXPECT_EQ(p[2], 应.b);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}
