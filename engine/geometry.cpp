/*
 * Does the arithmetic for lengths, rectangle overlap and colours as hex text. The functions keep
 * no state, and a malformed colour is reported through an empty optional.
 */
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

Rect Rect::intersection(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 15 to 20
    // give max(0, 10 - 15) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{v[0], v[1], v[2], v[3]};
}

std::string Color::hex() const {
    if (a == 255) return fmt::format("#{:02x}{:02x}{:02x}", r, g, b);
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", r, g, b, a);
}

Color Color::with_alpha(float factor) const {
    float f = std::clamp(factor, 0.0f, 1.0f);
    // The factor scales the present alpha: 200 at 0.5 becomes 100.
    return {r, g, b, static_cast<uint8_t>(std::lround(a * f))};
}

}  // namespace engine
