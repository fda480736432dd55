#pragma once
// Drawing the scene with an SDL renderer: the window's accelerated one or a software renderer
// for shots. The 1080 × 2160 canvas is scaled to fit the output with letterboxing; text is
// rendered at the output's real pixel size, and text textures are cached.
#include <filesystem>
#include <list>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/geometry.hpp"
#include "engine/raster_cache.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Scene;
class Node;
class Fonts;
class Sprite;
namespace detail {
class DrawList;
}

// The canvas's ground, under every node (the scene's palette turns it with the rest).
inline constexpr Color canvas_base{0x12, 0x15, 0x1b, 0xff};

// Text against what lies under it, as WCAG measures it: 1 (the same) to 21 (black on white).
float contrast_ratio(Color a, Color b);
// `over` laid on `under` by its alpha (opaque result).
Color blend(Color over, Color under);

// Where the canvas lands in an output of w × h pixels.
struct Letterbox {
    float scale;     // pixels per canvas unit
    float offset_x;  // pixels
    float offset_y;
    static Letterbox fit(int w, int h);
    // Pixel (y down) → canvas units (y up).
    Vec2 to_canvas(float px, float py) const;
};

class Painter {
  public:
    Painter(SDL_Renderer* renderer, Fonts& fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    // Lays out (if needed) and draws the scene to the whole output, then the toasts.
    void paint(Scene& scene);
    // Draws one laid-out node of the scene and its subtree alone, its rect filling the whole output
    // (a picture of a card, not of the window: no bars, no toasts).
    void paint_node(Scene& scene, Node& node);
    size_t cached_texts() const { return text_cache_.size(); }
    size_t cached_text_bytes() const { return text_bytes_; }
    // The pixels of rendered text kept for later frames: two screens' worth at the output's size (a
    // frame needs at most about one), at least 1 MiB. Set at each paint.
    size_t text_cache_budget() const { return text_budget_; }
    static size_t text_cache_budget_for(int w, int h);

    struct Impl;

  private:
    void trim_texts();
    void drop_texts();
    SDL_Renderer* renderer_;
    Fonts& fonts_;
    unsigned fonts_generation_ = 0;  // of the font the cached texts were drawn with
    // Rendered text by (text, pixel size, colour), least recently drawn first out once the pixels
    // pass a budget; what the frame being drawn uses stays.
    struct CachedText {
        std::string key;
        SDL_Texture* texture;
        size_t bytes;
        int64_t drawn;  // the paint it was last drawn in
    };
    std::list<CachedText> text_lru_;  // most recently drawn first
    std::unordered_map<std::string, std::list<CachedText>::iterator> text_cache_;
    size_t text_bytes_ = 0;
    size_t text_budget_ = size_t{1} << 20;
    // Raster sprites have one texture; vector ones one per size drawn, dropped when not drawn for a
    // while (a resized window leaves the old size behind).
    struct SpriteTexture {
        std::shared_ptr<const Sprite> sprite;
        SDL_Texture* texture;
        int64_t drawn;  // the paint it was last drawn in
    };
    std::map<std::tuple<const Sprite*, int, int, bool>, SpriteTexture> sprite_cache_;
    // Large vector sprites' pixels from earlier runs (the scene's data dir), set at the first paint.
    std::optional<RasterCache> rasters_;
    int64_t paints_ = 0;
    std::unordered_map<int, SDL_Texture*> corner_cache_;
    std::unique_ptr<detail::DrawList> list_;  // a frame's drawing, recorded, then played
    friend struct Impl;
};

// Renders the current frame with the software renderer and writes a PNG of w × h pixels
// (0 = the scene's window size). Needs no display. Throws std::runtime_error on failure.
void save_shot(Scene& scene, const std::filesystem::path& file, int w = 0, int h = 0);
// The same drawing into a new RGBA surface (the caller frees it with SDL_FreeSurface).
SDL_Surface* render_to_surface(Scene& scene, int w, int h);
// A PNG of w × h pixels of one node of the scene (Painter::paint_node), with the software renderer.
void save_node_shot(Scene& scene, Node& node, const std::filesystem::path& file, int w, int h);

}  // namespace engine
