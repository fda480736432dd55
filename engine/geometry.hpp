#pragma once
// Small value types shared by the whole engine: points, rectangles, colours.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The reference canvas every layout is written against; the window scales it with letterboxing.
inline constexpr float canvas_width = 1080.0f;
inline constexpr float canvas_height = 2160.0f;

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const;
};

// Axis-aligned rectangle in canvas units: origin bottom-left, y grows upwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool intersects(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    Rect intersection(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    friend bool operator==(Color, Color) = default;
    // "#rrggbb" or "#rrggbbaa" (the '#' is optional); nullopt when malformed.
    static std::optional<Color> parse(std::string_view text);
    std::string hex() const;  // "#rrggbb", or "#rrggbbaa" when not opaque
    Color with_alpha(float factor) const;
};

// A colour swap (a theme): every colour drawn goes through it.
using Palette = std::function<Color(Color)>;

}  // namespace engine
