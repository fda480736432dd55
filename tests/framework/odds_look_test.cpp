// The odds' words and colours: each colour reads at 4.5:1 or better where the odds stand, in the ink
// look and in the paper one.
#include "framework/odds_look.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/text.hpp"
#include "framework/theme.hpp"

namespace {
// Measures contrast the WCAG way, from the relative luminance of two sRGB colours, and holds the
// odds' colours to it. Each sample of the odds is paired with each background, first as given and
// then with both colours passed through 纸色.
double 相对亮度(engine::Color c) {
    auto 分量 = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * 分量(c.r) + 0.7152 * 分量(c.g) + 0.0722 * 分量(c.b);
}
// The lighter colour goes on top, so argument order does not matter: black and white give 1.05 /
// 0.05 = 21.
double 对比度(engine::Color a, engine::Color b) {
    const double x = 相对亮度(a), y = 相对亮度(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(胜算外观, 文字_估算中与按等级着色) {
    EXPECT_EQ(胜算文字(std::nullopt), "胜算估算中");
    EXPECT_EQ(胜算文字(35), "胜算约35%");
    EXPECT_EQ(胜算颜色(100), 胜算颜色(80));
    EXPECT_NE(胜算颜色(80), 胜算颜色(75));
    EXPECT_NE(胜算颜色(20), 胜算颜色(15));
}

TEST(胜算外观, 每种颜色在两种主题下对底色都不低于四点五比一) {
    struct {
        const char* 何处;
        engine::Color 底;
    } 底色[] = {
        {"the year's buttons (the default button)", engine::look::button},
        {"the map's places (UI/地图)", {0x2c, 0x3a, 0x4a, 0xff}},
        {"the battle's header (面板/战斗)", {0x13, 0x16, 0x1c, 0xff}},
    };
    // No estimate yet is a case of its own, with its own text and colour to check.
    const std::optional<int32_t> 各数[] = {std::nullopt, 100, 60, 30, 5};
    for (const auto& b : 底色)
        for (const auto& 数 : 各数) {
            SCOPED_TRACE(std::string(b.何处) + " " + 胜算文字(数));
            const engine::Color 字 = 胜算颜色(数);
            EXPECT_GE(对比度(字, b.底), 4.5) << "ink";
            EXPECT_GE(对比度(纸色(字), 纸色(b.底)), 4.5) << "paper";
        }
}
}  // namespace
