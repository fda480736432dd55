#pragma once
// A frame's drawing, recorded in order and then played to an SDL renderer. Playing leaves out what
// a later opaque fill paints over: a fill is cut to its parts still in view and a texture copy
// wholly under such fills is skipped. The software renderer pays for every pixel, and a page's
// background under its panels is most of a frame. The pixels are those of playing every step.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/geometry.hpp"

namespace engine::detail {

class DrawList {
  public:
    // The clip of the steps recorded from now on, in pixels; none = the whole output.
    void clip(std::optional<SDL_Rect> pixels) { clip_ = pixels; }
    // A rectangle of whole pixels in a colour: replacing what is there when opaque, else blended.
    void fill(const SDL_Rect& rect, Color color);
    // A texture (or its `src` part) copied to `dst` with its colour and alpha modulation; with a
    // flip, by SDL_RenderCopyExF.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color modulation,
              std::optional<SDL_RendererFlip> flip = std::nullopt);
    bool empty() const { return steps_.empty(); }

    struct Played {
        size_t copies = 0;     // texture copies drawn
        int64_t filled = 0;    // pixels filled (within the output and the clips)
        int64_t left_out = 0;  // pixels of fills left out because a later fill covers them
        size_t copies_left_out = 0;
    };
    // Plays the steps to an output of w × h pixels, leaving out what is painted over unless
    // `everything`; ends with no clip. The list is emptied.
    Played play(SDL_Renderer* renderer, int w, int h, bool everything = false);
    void discard() { steps_.clear(); }

  private:
    struct Step {
        bool is_fill;
        std::optional<SDL_Rect> clip;
        SDL_Rect rect;  // a fill's pixels; a copy's bounding pixels
        Color color;    // a fill's colour; a copy's modulation
        SDL_Texture* texture = nullptr;
        bool has_src = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        std::optional<SDL_RendererFlip> flip;
    };
    std::optional<SDL_Rect> clip_;
    std::vector<Step> steps_;
};

}  // namespace engine::detail
