#pragma once
// A loaded image (PNG or SVG), shared by every Image that shows it.
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Sprite {
 public:
  // Takes ownership of an RGBA surface.
  Sprite(std::string path, SDL_Surface* surface);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  const std::string& path() const { return path_; }  // the asset path it was loaded from
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  std::string path_;
  SDL_Surface* surface_;
  int width_ = 0;
  int height_ = 0;
};

// A text asset ("xml/道具" → assets/xml/道具.xml).
struct TextAsset {
  std::string path;
  std::string text;
};

}  // namespace engine
