#include "engine/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Cutting stops at this many pieces: what they still overlap is drawn twice, only slower.
constexpr size_t most_pieces = 48;

// What of `pieces` lies outside `cover`, in place.
void cut(std::vector<SDL_Rect>& pieces, const SDL_Rect& cover, std::vector<SDL_Rect>& spare) {
    spare.clear();
    for (const SDL_Rect& p : pieces) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&p, &cover, &in)) {
            spare.push_back(p);
            continue;
        }
        if (in.y > p.y) spare.push_back({p.x, p.y, p.w, in.y - p.y});
        if (in.y + in.h < p.y + p.h) spare.push_back({p.x, in.y + in.h, p.w, p.y + p.h - in.y - in.h});
        if (in.x > p.x) spare.push_back({p.x, in.y, in.x - p.x, in.h});
        if (in.x + in.w < p.x + p.w) spare.push_back({in.x + in.w, in.y, p.x + p.w - in.x - in.w, in.h});
    }
    pieces.swap(spare);
}

bool same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}
}  // namespace

void DrawList::fill(const SDL_Rect& rect, Color color) {
    Step s{.is_fill = true, .clip = clip_, .rect = rect, .color = color, .flip = std::nullopt};
    steps_.push_back(s);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color modulation,
                    std::optional<SDL_RendererFlip> flip) {
    // Every pixel the copy may touch, with one to spare for the renderer's rounding.
    int x0 = static_cast<int>(std::floor(dst.x)) - 1, y0 = static_cast<int>(std::floor(dst.y)) - 1;
    int x1 = static_cast<int>(std::ceil(dst.x + dst.w)) + 1,
        y1 = static_cast<int>(std::ceil(dst.y + dst.h)) + 1;
    Step s{.is_fill = false,
           .clip = clip_,
           .rect = {x0, y0, x1 - x0, y1 - y0},
           .color = modulation,
           .texture = texture,
           .has_src = src != nullptr,
           .src = src ? *src : SDL_Rect{},
           .dst = dst,
           .flip = flip};
    steps_.push_back(s);
}

DrawList::Played DrawList::play(SDL_Renderer* r, int w, int h, bool everything) {
    Played played;
    const SDL_Rect output{0, 0, w, h};
    // Backwards: what each step leaves in view, given the opaque fills after it (`covers`).
    std::vector<SDL_Rect> covers, pieces, spare, shown;
    struct Shown {
        size_t first = 0, count = 0;
        bool whole = false;
        int64_t pixels = 0;  // a fill's, within the output and its clip
    };
    std::vector<Shown> plan(steps_.size());
    for (size_t i = steps_.size(); i-- > 0;) {
        const Step& s = steps_[i];
        // A fill thinner than a pixel is drawn one pixel thick by the software renderer (and
        // perhaps not at all by another): it hides nothing and is drawn whole or not.
        const bool thin = s.is_fill && (s.rect.w <= 0 || s.rect.h <= 0);
        SDL_Rect reach = s.rect;
        if (thin) reach.w = std::max(reach.w, 1), reach.h = std::max(reach.h, 1);
        SDL_Rect area;
        if (!SDL_IntersectRect(&reach, &output, &area)) continue;
        if (s.clip && !SDL_IntersectRect(&area, &*s.clip, &area)) continue;
        const int64_t pixels = static_cast<int64_t>(area.w) * area.h;
        pieces.assign(1, area);
        if (!everything)
            for (const SDL_Rect& c : covers) {  // the largest first: the fewest pieces for the most
                cut(pieces, c, spare);
                if (pieces.empty() || pieces.size() > most_pieces) break;
            }
        if (pieces.empty()) {
            if (s.is_fill)
                played.left_out += pixels;
            else
                ++played.copies_left_out;
            continue;
        }
        Shown& p = plan[i];
        if (!s.is_fill || thin || everything) {
            p.whole = true;
            p.pixels = pixels;
        } else {
            p.first = shown.size(), p.count = pieces.size();
            shown.insert(shown.end(), pieces.begin(), pieces.end());
            for (const SDL_Rect& k : pieces) p.pixels += static_cast<int64_t>(k.w) * k.h;
            played.left_out += pixels - p.pixels;
        }
        if (s.is_fill && !thin && s.color.a == 255) {
            auto larger = [](const SDL_Rect& a, const SDL_Rect& b) {
                return static_cast<int64_t>(a.w) * a.h > static_cast<int64_t>(b.w) * b.h;
            };
            covers.insert(std::upper_bound(covers.begin(), covers.end(), area, larger), area);
        }
    }
    // Forwards: the steps as recorded, each in its clip, fills as their pieces in view.
    std::optional<SDL_Rect> clip;
    SDL_RenderSetClipRect(r, nullptr);
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        const Shown& p = plan[i];
        if (!p.whole && p.count == 0) continue;
        if (!same(clip, s.clip)) {
            clip = s.clip;
            SDL_RenderSetClipRect(r, clip ? &*clip : nullptr);
        }
        if (s.is_fill) {
            SDL_SetRenderDrawColor(r, s.color.r, s.color.g, s.color.b, s.color.a);
            // Opaque fills need no blending (the software renderer blends pixel by pixel).
            SDL_SetRenderDrawBlendMode(r, s.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (p.whole) {
                SDL_FRect f{static_cast<float>(s.rect.x), static_cast<float>(s.rect.y),
                            static_cast<float>(s.rect.w), static_cast<float>(s.rect.h)};
                SDL_RenderFillRectF(r, &f);
            } else {
                SDL_RenderFillRects(r, &shown[p.first], static_cast<int>(p.count));
            }
            played.filled += p.pixels;
        } else {
            SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
            SDL_SetTextureAlphaMod(s.texture, s.color.a);
            const SDL_Rect* src = s.has_src ? &s.src : nullptr;
            if (s.flip)
                SDL_RenderCopyExF(r, s.texture, src, &s.dst, 0, nullptr, *s.flip);
            else
                SDL_RenderCopyF(r, s.texture, src, &s.dst);
            ++played.copies;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    steps_.clear();
    return played;
}

}  // namespace engine::detail
