#pragma once
// Vector sprites rasterised once and kept on disk for later runs: the home screen's full-window
// backdrop takes the rasteriser about 20 ms, longer than the rest of start-up's drawing. One file
// per source and pixel size in a folder of the data dir. It is only a cache: a file is checked
// whole when read (size, source, rasteriser version, a checksum of the pixels), and one that fails
// is ignored and written anew; a failed write is forgotten. Past a byte budget the files drawn
// longest ago go.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

struct SDL_Surface;

namespace engine {

class RasterCache {
  public:
    explicit RasterCache(std::filesystem::path dir, std::size_t budget_bytes = std::size_t{32} << 20);
    // Images smaller than this rasterise faster than a file is opened: they are not kept.
    static constexpr int64_t min_pixels = 256 * 256;

    // The pixels kept for this SVG source at w × h (a new surface the caller frees), or nullptr.
    SDL_Surface* load(std::string_view source, int w, int h) const;
    // The same read straight into memory of the caller's (a texture's, with no surface between):
    // `into` is asked once the file's head has passed, with the pixels' format, for rows of w × 4
    // bytes one after another (nullptr: none); true once they are read and their checksum holds.
    using Target = std::function<void*(uint32_t pixel_format)>;
    bool load_into(std::string_view source, int w, int h, const Target& into) const;
    // Keeps the pixels of the source rasterised at the surface's size (32-bit surfaces only).
    void store(std::string_view source, SDL_Surface* pixels) const;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path file_for(std::string_view source, int w, int h) const;
    void trim() const;
    std::filesystem::path dir_;
    std::size_t budget_;
};

}  // namespace engine
