#include "framework/theme.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"
#include "framework/settings.hpp"

namespace {
// Ink's colour on paper: hue kept, lightness turned over by 翻亮 (near-greys turned to warm paper).
template <class 翻亮>
engine::Color 转纸(engine::Color 墨, 翻亮 新亮度) {
    const float r = 墨.r / 255.0f, g = 墨.g / 255.0f, b = 墨.b / 255.0f;
    const float 大 = std::max({r, g, b}), 小 = std::min({r, g, b});
    const float 亮 = (大 + 小) / 2, 差 = 大 - 小;
    float 色相 = 0, 饱和 = 0;
    if (差 > 0) {
        饱和 = 差 / (1 - std::fabs(2 * 亮 - 1));
        if (大 == r)
            色相 = std::fmod((g - b) / 差 + 6, 6.0f);
        else if (大 == g)
            色相 = (b - r) / 差 + 2;
        else
            色相 = (r - g) / 差 + 4;
    }
    // Near-greys (the ink's blue-black backgrounds) become a warm paper rather than a cold white.
    if (饱和 < 0.3f) {
        色相 = 0.65f;  // about 39°: rice paper
        饱和 = 0.35f;
    }
    const float 新亮 = 新亮度(亮);
    const float c = (1 - std::fabs(2 * 新亮 - 1)) * 饱和;
    const float x = c * (1 - std::fabs(std::fmod(色相, 2.0f) - 1));
    const float m = 新亮 - c / 2;
    float rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(色相) % 6) {
        case 0:
            rr = c, gg = x;
            break;
        case 1:
            rr = x, gg = c;
            break;
        case 2:
            gg = c, bb = x;
            break;
        case 3:
            gg = x, bb = c;
            break;
        case 4:
            rr = x, bb = c;
            break;
        default:
            rr = c, bb = x;
            break;
    }
    auto 字节 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {字节(rr + m), 字节(gg + m), 字节(bb + m), 墨.a};
}
}  // namespace

engine::Color 纸色(engine::Color 墨) {
    // Lightness turned over, kept off pure white and pure black so the page is easy on the eye.
    return 转纸(墨, [](float 亮) { return 0.08f + (1 - 亮) * 0.86f; });
}

engine::Color 纸字色(engine::Color 墨) {
    // Ink's light text (its greys and golds among it) turned dark enough to read on paper at 4.5:1;
    // dark text (a label on ink's light gold, which stays a mid gold on paper) stays dark.
    return 转纸(墨, [](float 亮) { return 亮 >= 0.5f ? 0.06f + (1 - 亮) * 0.5f : 0.05f; });
}

engine::Palette 主题调色(std::string_view 主题) {
    if (主题 == "纸") return 纸色;
    return {};
}

void 应用主题(std::string_view 主题) {
    if (auto* 场景 = engine::Scene::current_or_null()) {
        场景->palette(主题调色(主题));
        场景->text_palette(主题 == "纸" ? engine::Palette(纸字色) : engine::Palette());
    }
}

void 应用字号(std::string_view 字号) {
    if (auto* 场景 = engine::Scene::current_or_null()) 场景->text_scale(字号倍数(字号));
}
