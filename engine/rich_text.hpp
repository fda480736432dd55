#pragma once
// Rich text: "<color=#rrggbb>…</color>" (also #rrggbbaa), nestable; "<noparse>…</noparse>" is
// shown literally. Anything else that looks like a tag is shown as it stands. Wrapping breaks
// between any two CJK characters, between Latin words, and keeps closing punctuation off the start
// of a line; where a line holds fields separated by the ideographic space U+3000, it breaks between
// fields, and inside one only when a single field is wider than the line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    float width = 0;  // filled by wrapping
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// Splits rich text into runs of one colour each; `base` is the colour outside any tag.
// With plain = true the text is taken literally.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base, bool plain = false);
// Player-typed text made safe to splice into rich text: shown exactly as typed, never read as
// tags ("<noparse>…</noparse>" around it).
std::string no_tags(std::string_view text);
// The text with the colour tags removed.
std::string strip_tags(std::string_view text);

// The width of one code point at a font size (canvas units); the scene's fonts provide it.
using AdvanceFn = std::function<float(char32_t, float size)>;
// Breaks runs into lines no wider than max_width (max_width <= 0: only at '\n').
std::vector<TextLine> wrap_text(const std::vector<TextRun>& runs, float size, float max_width,
                                const AdvanceFn& advance);

// UTF-8 helpers.
std::u32string utf8_to_u32(std::string_view s);
std::string u32_to_utf8(std::u32string_view s);
size_t utf8_length(std::string_view s);                     // in code points
std::string utf8_prefix(std::string_view s, size_t count);  // the first `count` code points
std::string utf8_drop_last(std::string_view s);             // without the last code point

}  // namespace engine
