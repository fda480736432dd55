#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/geometry.hpp"
#include "engine/rich_text.hpp"

namespace engine {

enum class Align { top_left, top, top_right, left, center, right, bottom_left, bottom, bottom_right };

// Visual defaults of the calm dark look; templates override them.
namespace look {
inline constexpr Color text{0xe8, 0xe4, 0xd8, 0xff};
inline constexpr Color text_dim{0x8a, 0x8f, 0x98, 0xff};
inline constexpr Color panel{0x16, 0x1a, 0x21, 0xff};
inline constexpr Color button{0x2c, 0x3a, 0x4a, 0xff};
inline constexpr Color button_pressed{0x1f, 0x29, 0x35, 0xff};
inline constexpr Color button_disabled{0x2a, 0x2e, 0x34, 0xff};
inline constexpr Color button_selected{0x3e, 0x5c, 0x76, 0xff};
inline constexpr Color field{0x0f, 0x12, 0x17, 0xff};
inline constexpr Color accent{0xc8, 0xa9, 0x6a, 0xff};
inline constexpr Color accent_pressed{0x9c, 0x82, 0x50, 0xff};
inline constexpr Color on_accent{0x1a, 0x16, 0x0e, 0xff};  // a label on an accent button
inline constexpr float font_size = 36;
inline constexpr float radius = 18;
}  // namespace look

// A text label. text() takes rich text; plain() takes text that is never read as tags (names
// players typed). Lines wrap at the node's width (CJK-aware) unless wrap is off.
class Text : public UiElement {
  public:
    std::string type_name() const override { return "Text"; }
    uint32_t kind_bit() const override { return 1; }

    const std::string& text() const { return source_; }
    void text(std::string rich);
    void plain(std::string literal);
    bool is_plain() const { return plain_; }
    // What a reader sees: tags stripped (or the literal text).
    std::string plain_text() const;
    // plain_text() == s, without building the plain text where the source has no tag (the
    // driver asks this of every button a script line looks through).
    bool plain_text_is(std::string_view s) const;

    // The size drawn: the size set, times the text scale of the scene for a scalable label.
    float font_size() const { return scalable_ ? font_size_ * current_text_scale() : font_size_; }
    void font_size(float s);
    // Follows the player's text size (long reading: logs, feeds, cards). Off by default.
    bool scalable() const { return scalable_; }
    void scalable(bool on);
    // Lays the label out anew (the scene's text scale or its font changed).
    void rescaled() { changed(); }
    Color color() const { return color_; }
    void color(Color c);
    Align align() const { return align_; }
    void align(Align a) { align_ = a; }
    bool wrap() const { return wrap_; }
    void wrap(bool w);
    float line_spacing() const { return line_spacing_; }  // line height as a multiple of the size
    void line_spacing(float f);
    bool catches_hits() const override { return hit_; }
    void catches_hits(bool h) { hit_ = h; }
    static float current_text_scale();  // the current scene's (1 without one)

    // Layout support: the lines at a given width (cached), the natural width of the longest line,
    // the height needed at a width.
    const std::vector<TextLine>& lines(float width) const;
    float preferred_width() const;
    float preferred_height(float width) const;
    float line_height() const { return font_size() * line_spacing_; }

  private:
    void changed();
    std::string source_;
    bool plain_ = false;
    float font_size_ = look::font_size;
    Color color_ = look::text;
    Align align_ = Align::left;
    bool wrap_ = true;
    float line_spacing_ = 1.3f;
    bool hit_ = false;
    bool scalable_ = false;
    mutable std::vector<TextLine> lines_;
    mutable float lines_width_ = -1;
    mutable bool lines_valid_ = false;
    mutable float natural_width_ = -1;
};

}  // namespace engine
