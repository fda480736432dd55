#pragma once
// The CJK font: found through fontconfig ("WenQuanYi Micro Hei", then any font with Chinese),
// then the usual paths; --font overrides. Text is measured from the font's glyph advances at a
// base size and scaled, so layout is the same at every window size; the painter renders at the
// window's real pixel size.
#include <map>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
  public:
    explicit Fonts(std::string file = {});  // empty: find_cjk_font()
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    bool available() const { return base_ != nullptr; }
    const std::string& file() const { return file_; }
    // Width of a code point at a font size, canvas units. Without a font: 1 em for wide
    // characters, 0.55 em for the rest.
    float advance(char32_t cp, float size);
    // The font opened at a pixel size (cached); nullptr without a font.
    TTF_Font* at_pixels(int pixels);

    static std::string find_cjk_font();

  private:
    std::string file_;
    TTF_Font* base_ = nullptr;
    std::unordered_map<char32_t, float> advances_;  // at base size
    std::map<int, TTF_Font*> sized_;
};

}  // namespace engine
