#pragma once
// The CJK font: found through fontconfig ("WenQuanYi Micro Hei", then any font with Chinese),
// then the usual paths; --font overrides. The search runs beside start-up (fc-match is a program
// of its own): the font is waited for and opened when text is first measured or drawn. What the search
// found is kept in a small file of the data dir (the memo), so later starts open that font at once and
// run no search; a memo whose font is gone or no longer opens is searched past again. Text is measured from
// the font's glyph advances at a base size and scaled, so layout is the same at every window size; the
// painter renders at the window's real pixel size.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
  public:
    // file empty: the font the memo names, else find_cjk_font(), started now and waited for at first
    // use (its answer then kept in the memo, when there is one).
    explicit Fonts(std::string file = {}, std::filesystem::path memo = {});
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    bool available() {
        open();
        return base_ != nullptr;
    }
    const std::string& file() {
        open();
        return file_;
    }
    // Width of a code point at a font size, canvas units. Without a font: 1 em for wide
    // characters, 0.55 em for the rest.
    float advance(char32_t cp, float size);
    // The font opened at a pixel size (cached); nullptr without a font. Valid until the next call:
    // only the sizes asked for most recently stay open (each face holds its own copy of the font's
    // tables, about 200 kB for wqy-microhei; rendered text is cached apart, so a face is only asked
    // for text not drawn lately).
    TTF_Font* at_pixels(int pixels);
    static constexpr size_t max_open_sizes = 8;

    // The web build packs a font cut down to what the game ships: each character shown that the
    // font lacks is told to on_missing once (when first measured), and replace_file puts a fuller
    // font in its place. generation() counts the replacements: text drawn before one is stale.
    void on_missing(std::function<void(char32_t)> told) { on_missing_ = std::move(told); }
    void replace_file(std::string file);
    unsigned generation() const { return generation_; }

    static std::string find_cjk_font();

  private:
    class Search;
    void open();  // once: the search's answer (when one runs), then the font at the base size
    TTF_Font* open_at(int pixels);
    struct Mapped;
    // The font file mapped once: a glyph drawn for the first time is read from memory, not by a seek
    // and a read of the file (a scrolled log meets new glyphs every frame).
    std::unique_ptr<Mapped> mapped_;
    std::unique_ptr<Search> search_;
    std::filesystem::path memo_;
    bool remembered_ = false;   // file_ came from the memo
    bool to_remember_ = false;  // the memo is written once the font opens
    bool opened_ = false;
    std::string file_;
    TTF_Font* base_ = nullptr;
    std::unordered_map<char32_t, float> advances_;  // at base size
    std::list<std::pair<int, TTF_Font*>> sized_;    // most recently asked first
    std::function<void(char32_t)> on_missing_;
    unsigned generation_ = 0;
};

}  // namespace engine
