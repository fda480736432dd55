#pragma once
// A loaded image (PNG or SVG), shared by every Image that shows it. A PNG keeps its pixels; an
// SVG keeps its source and is rasterised by the painter at the size it is drawn.
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Sprite {
  public:
    // Takes ownership of an RGBA surface.
    Sprite(std::string path, SDL_Surface* surface);
    // A vector image: its SVG source and its own size in pixels.
    Sprite(std::string path, std::string svg, int width, int height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    const std::string& path() const { return path_; }  // the asset path it was loaded from
    // Its own size (an SVG's width and height); set_native_size uses it.
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels of a raster sprite; nullptr for a vector one.
    SDL_Surface* surface() const { return surface_; }
    bool is_vector() const { return !svg_.empty(); }
    const std::string& svg() const { return svg_; }  // a vector sprite's source
    // A new RGBA surface of the image scaled to w × h (the caller frees it); nullptr on failure.
    SDL_Surface* rasterise(int w, int h) const;

  private:
    std::string path_;
    SDL_Surface* surface_ = nullptr;
    std::string svg_;
    int width_ = 0;
    int height_ = 0;
};

// A text asset ("xml/道具" → assets/xml/道具.xml).
struct TextAsset {
    std::string path;
    std::string text;
};

}  // namespace engine
