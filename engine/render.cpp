#include "engine/render.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/detail.hpp"
#include "engine/draw_list.hpp"
#include "engine/fonts.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "engine/visibility.hpp"

namespace engine {

Letterbox Letterbox::fit(int w, int h) {
    float scale = std::min(static_cast<float>(w) / canvas_width, static_cast<float>(h) / canvas_height);
    return {scale, (static_cast<float>(w) - canvas_width * scale) / 2,
            (static_cast<float>(h) - canvas_height * scale) / 2};
}

Vec2 Letterbox::to_canvas(float px, float py) const {
    return {(px - offset_x) / scale, canvas_height - (py - offset_y) / scale};
}

float contrast_ratio(Color a, Color b) {
    auto channel = [](uint8_t v) {
        const float c = v / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    auto luminance = [&](Color c) {
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color blend(Color over, Color under) {
    const float a = over.a / 255.0f;
    auto mix = [&](uint8_t o, uint8_t u) { return static_cast<uint8_t>(std::lround(o * a + u * (1 - a))); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

namespace {
constexpr Color backdrop{0x0b, 0x0d, 0x11, 0xff};  // the letterbox bars
}  // namespace

struct Painter::Impl {
    Painter& p;
    SDL_Renderer* r;
    Letterbox box;
    double now;
    InputField* focused;
    const Palette& palette;       // empty: the colours as given
    const Palette& text_palette;  // the text's (Scene::text_palette)
    // What the pass draws, recorded, then played when it is all known (or when the pass ends).
    detail::DrawList& list = *p.list_;
    int uncaught = std::uncaught_exceptions();
    // The image that hides everything drawn before it, and whether drawing has reached it yet.
    const Image* cover = nullptr;
    bool covers_output = false;  // the cover paints every pixel of the output
    bool reached = true;

    // Paint plays the recording itself, before it prunes the caches; a pass that failed leaves
    // nothing behind for the next one.
    ~Impl() {
        if (std::uncaught_exceptions() > uncaught)
            list.discard();
        else
            play();
    }
    void play() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        list.play(r, w, h);
    }

    SDL_FRect to_pixels(const Rect& c) const {
        return {box.offset_x + c.x * box.scale, box.offset_y + (canvas_height - c.y - c.h) * box.scale,
                c.w * box.scale, c.h * box.scale};
    }

    static uint8_t mul(uint8_t a, float alpha) {
        return static_cast<uint8_t>(std::lround(a * std::clamp(alpha, 0.0f, 1.0f)));
    }

    SDL_Texture* corner(int radius) {
        auto it = p.corner_cache_.find(radius);
        if (it != p.corner_cache_.end()) return it->second;
        // A white quarter disc, anti-aliased at the edge; the centre of the disc is the bottom-right.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < radius; ++y)
            for (int x = 0; x < radius; ++x) {
                float dx = static_cast<float>(radius) - (static_cast<float>(x) + 0.5f);
                float dy = static_cast<float>(radius) - (static_cast<float>(y) + 0.5f);
                float cover =
                    std::clamp(static_cast<float>(radius) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                px[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, 255, 255, 255, static_cast<uint8_t>(cover * 255));
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        p.corner_cache_[radius] = t;
        return t;
    }

    Color tone(Color c) const { return palette ? palette(c) : c; }
    Color tone_text(Color c) const { return text_palette ? text_palette(c) : c; }

    void fill(SDL_FRect f, Color c, float alpha, float radius_px) {
        c = tone(c);
        uint8_t a = mul(c.a, alpha);
        // Whole pixels, so the pieces of a rounded rectangle meet without seams.
        float x0 = std::round(f.x), y0 = std::round(f.y), x1 = std::round(f.x + f.w),
              y1 = std::round(f.y + f.h);
        f = {x0, y0, x1 - x0, y1 - y0};
        if (a == 0 || f.w <= 0 || f.h <= 0) return;
        int rad = static_cast<int>(std::floor(std::min({radius_px, f.w / 2, f.h / 2})));
        const Color drawn{c.r, c.g, c.b, a};
        const int x = static_cast<int>(x0), y = static_cast<int>(y0), w = static_cast<int>(f.w),
                  h = static_cast<int>(f.h);
        if (rad < 2) {
            list.fill({x, y, w, h}, drawn);
            return;
        }
        list.fill({x + rad, y, w - 2 * rad, h}, drawn);
        list.fill({x, y + rad, rad, h - 2 * rad}, drawn);
        list.fill({x + w - rad, y + rad, rad, h - 2 * rad}, drawn);
        SDL_Texture* t = corner(rad);
        float R = static_cast<float>(rad);
        SDL_FRect tl{f.x, f.y, R, R}, tr{f.x + f.w - R, f.y, R, R}, bl{f.x, f.y + f.h - R, R, R},
            br{f.x + f.w - R, f.y + f.h - R, R, R};
        list.copy(t, nullptr, tl, drawn, SDL_FLIP_NONE);
        list.copy(t, nullptr, tr, drawn, SDL_FLIP_HORIZONTAL);
        list.copy(t, nullptr, bl, drawn, SDL_FLIP_VERTICAL);
        list.copy(t, nullptr, br, drawn,
                  static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }

    // The sprite's texture for a rect of f pixels: a vector sprite rasterised at that size (at its
    // own aspect, covering the rect), so drawing it copies pixels without scaling them.
    SDL_Texture* sprite_texture(const std::shared_ptr<const Sprite>& s, const SDL_FRect& f, bool toned) {
        int w = 0, h = 0;
        if (s->is_vector() && s->width() > 0 && s->height() > 0) {
            float sx = f.w / static_cast<float>(s->width()), sy = f.h / static_cast<float>(s->height());
            float k = std::max(sx, sy);
            w = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->width()) *
                                                         (std::fabs(sx - sy) <= 0.01f * k ? sx : k))));
            h = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->height()) *
                                                         (std::fabs(sx - sy) <= 0.01f * k ? sy : k))));
        }
        auto key = std::tuple{s.get(), w, h, toned};
        auto it = p.sprite_cache_.find(key);
        if (it != p.sprite_cache_.end()) {
            it->second.drawn = p.paints_;
            return it->second.texture;
        }
        SDL_Texture* t = nullptr;
        if (s->is_vector()) {
            // Pixels kept by an earlier run go straight into a texture; the palette needs a surface.
            bool no_texture = toned;
            if (!toned && p.rasters_) t = kept_raster(s->svg(), w, h, no_texture);
            SDL_Surface* px = !t && no_texture && p.rasters_ ? p.rasters_->load(s->svg(), w, h) : nullptr;
            if (!t && !px && (px = s->rasterise(w, h)) && p.rasters_) p.rasters_->store(s->svg(), px);
            if (px) {
                t = toned ? toned_texture(px) : SDL_CreateTextureFromSurface(r, px);
                SDL_FreeSurface(px);
            }
        } else if (s->surface()) {
            t = toned ? toned_texture(s->surface()) : SDL_CreateTextureFromSurface(r, s->surface());
        }
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        p.sprite_cache_[key] = {s, t, p.paints_};
        return t;
    }

    // Pixels kept from an earlier run, read straight into a texture: no surface between them (the
    // home screen's backdrop is a full window of them at start). Only where textures are surfaces
    // (the software renderer): a GPU renderer's streaming texture would keep a second copy in memory.
    // no_texture: the file was there but no texture could take its pixels as they lie.
    SDL_Texture* kept_raster(std::string_view svg, int w, int h, bool& no_texture) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
            no_texture = true;
            return nullptr;
        }
        SDL_Texture* t = nullptr;
        bool locked = false;
        const bool ok = p.rasters_->load_into(svg, w, h, [&](uint32_t format) -> void* {
            t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, w, h);
            void* px = nullptr;
            int pitch = 0;
            locked = t && SDL_LockTexture(t, nullptr, &px, &pitch) == 0;
            no_texture = !locked || pitch != w * 4;
            return no_texture ? nullptr : px;
        });
        if (locked) SDL_UnlockTexture(t);
        if (!ok && t) SDL_DestroyTexture(t), t = nullptr;
        return t;
    }

    // The sprite's pixels through the palette, once per size (the result is cached with the sprite).
    SDL_Texture* toned_texture(SDL_Surface* src) {
        SDL_Surface* px = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
        if (!px) return nullptr;
        // Runs of one colour are common (flat fills): the palette is asked once per run.
        Color from{0, 0, 0, 255}, to = palette(from);
        for (int y = 0; y < px->h; ++y) {
            auto* row = static_cast<uint8_t*>(px->pixels) + y * px->pitch;
            for (int x = 0; x < px->w; ++x) {
                uint8_t* q = row + x * 4;
                if (q[3] == 0) continue;
                if (q[0] != from.r || q[1] != from.g || q[2] != from.b) {
                    from = Color{q[0], q[1], q[2], 255};
                    to = palette(from);
                }
                q[0] = to.r, q[1] = to.g, q[2] = to.b;
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, px);
        SDL_FreeSurface(px);
        return t;
    }

    SDL_Texture* text_texture(const std::string& text, int pixels, Color c, int* w, int* h) {
        std::string key = fmt::format("{}\x1f{}\x1f{}", text, pixels, c.hex());
        auto it = p.text_cache_.find(key);
        SDL_Texture* t = nullptr;
        if (it != p.text_cache_.end()) {
            p.text_lru_.splice(p.text_lru_.begin(), p.text_lru_, it->second);
            it->second->drawn = p.paints_;
            t = it->second->texture;
        } else {
            TTF_Font* font = p.fonts_.at_pixels(pixels);
            if (!font) return nullptr;
            size_t bytes = 0;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
            if (s) {
                bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
                t = SDL_CreateTextureFromSurface(r, s);
                SDL_FreeSurface(s);
                if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            p.text_lru_.push_front({key, t, bytes, p.paints_});
            p.text_cache_.emplace(std::move(key), p.text_lru_.begin());
            p.text_bytes_ += bytes;
            p.trim_texts();
        }
        if (t) SDL_QueryTexture(t, nullptr, nullptr, w, h);
        return t;
    }

    // Draws lines of text inside `area` (canvas rect), clipped to `clip`.
    void lines(const std::vector<TextLine>& ls, const Rect& area, float size, float line_height, Align align,
               Vec2 scale, float alpha, const Rect& clip) {
        float lh = line_height * scale.y;
        float total = lh * static_cast<float>(ls.size());
        float top;  // canvas y of the first line's top
        switch (align) {
            case Align::top_left:
            case Align::top:
            case Align::top_right:
                top = area.y + area.h;
                break;
            case Align::left:
            case Align::center:
            case Align::right:
                top = area.y + area.h / 2 + total / 2;
                break;
            default:
                top = area.y + total;
        }
        float fx = (align == Align::top || align == Align::center || align == Align::bottom) ? 0.5f
                   : (align == Align::top_right || align == Align::right || align == Align::bottom_right)
                       ? 1.0f
                       : 0.0f;
        int pixels = std::max(4, static_cast<int>(std::lround(size * scale.y * box.scale)));
        float unit = scale.x * box.scale;  // pixels per unit of measured width
        for (size_t i = 0; i < ls.size(); ++i) {
            float line_top = top - lh * static_cast<float>(i);
            if (line_top - lh > clip.y + clip.h || line_top < clip.y) continue;  // only visible lines
            const TextLine& line = ls[i];
            float x_canvas = area.x + (area.w - line.width * scale.x) * fx;
            SDL_FRect row = to_pixels({x_canvas, line_top - lh, line.width * scale.x, lh});
            float x = row.x;
            for (auto& run : line.runs) {
                int w = 0, h = 0;
                SDL_Texture* t = text_texture(run.text, pixels, tone_text(run.color), &w, &h);
                if (t) {
                    SDL_FRect dst{std::round(x), std::round(row.y + (row.h - static_cast<float>(h)) / 2),
                                  static_cast<float>(w), static_cast<float>(h)};
                    list.copy(t, nullptr, dst, {255, 255, 255, mul(run.color.a, alpha)});
                }
                x += run.width * unit;
            }
        }
    }

    SDL_Rect clip_pixels(const Rect& clip) const {
        SDL_FRect f = to_pixels(clip);
        int x = static_cast<int>(std::floor(f.x)), y = static_cast<int>(std::floor(f.y));
        // The canvas clip ends at its last pixel, so nothing spills into the letterbox; inner clips
        // keep a pixel of slack.
        if (clip == Rect{0, 0, canvas_width, canvas_height})
            return {x, y, static_cast<int>(std::ceil(f.x + f.w)) - x,
                    static_cast<int>(std::ceil(f.y + f.h)) - y};
        return {x, y, static_cast<int>(std::ceil(f.w)) + 1, static_cast<int>(std::ceil(f.h)) + 1};
    }

    void set_clip(const Rect& clip) { list.clip(clip_pixels(clip)); }

    // The pixels a fill of `rect` paints (fill() rounds to whole pixels).
    SDL_Rect filled(const Rect& rect) const {
        SDL_FRect f = to_pixels(rect);
        int x0 = static_cast<int>(std::round(f.x)), y0 = static_cast<int>(std::round(f.y));
        return {x0, y0, static_cast<int>(std::round(f.x + f.w)) - x0,
                static_cast<int>(std::round(f.y + f.h)) - y0};
    }

    // The last image that paints over every pixel the canvas clip lets through: what is drawn
    // before it would be painted over, so drawing starts there.
    void find_cover(Node& root, const Rect& canvas, int out_w, int out_h) {
        SDL_Rect clip = clip_pixels(canvas), out{0, 0, out_w, out_h}, open{};
        if (!SDL_IntersectRect(&clip, &out, &open)) return;
        cover = detail::last_cover(root, [&](const Image& im, const Rect& rect, float scale) {
            if (im.corner_radius() * box.scale * scale >= 2)
                return false;  // rounded corners show what is under them
            SDL_Rect f = filled(rect);
            if (f.x > open.x || f.y > open.y || f.x + f.w < open.x + open.w || f.y + f.h < open.y + open.h)
                return false;
            covers_output = f.x <= 0 && f.y <= 0 && f.x + f.w >= out_w && f.y + f.h >= out_h;
            return true;
        });
        reached = cover == nullptr;
    }

    bool is_ancestor_of_cover(const Node& n) const {
        for (const Node* a = cover->node().parent(); a; a = a->parent())
            if (a == &n) return true;
        return false;
    }

    void node(Node& n, const detail::Placed& pl, float alpha, const Rect& clip, bool clipping) {
        if (!n.active_self()) return;
        // Before the cover only the way down to it is walked; the rest is painted over anyway.
        bool own = true;
        if (!reached) {
            if (&n == &cover->node())
                reached = true;
            else if (is_ancestor_of_cover(n))
                own = false;
            else
                return;
        }
        uint32_t kinds = n.kinds();
        if (kinds & detail::kind_group)
            if (auto* g = n.get<CanvasGroup>()) alpha *= g->alpha();
        if (alpha <= 0.001f) return;
        Rect rect = pl.rect();
        // Inside a scroll view a node wholly outside the viewport is skipped with its subtree.
        if (clipping && !rect.intersects(clip)) return;
        SDL_FRect f = to_pixels(rect);
        float rscale = box.scale * std::min(pl.scale.x, pl.scale.y);
        if (kinds & detail::kind_button)
            if (Button* button = n.get<Button>(); button && button->dimmed())
                alpha *= 0.55f;  // disabled = dimmed, label included
        // The cover's own components start at its image.
        bool skipping = &n == (cover ? &cover->node() : nullptr);
        if (own && (kinds & detail::kind_element))
            for (auto& c : n.components()) {
                Component* comp = c.get();
                if (skipping && comp != cover) continue;
                skipping = false;
                if (auto* b = dynamic_cast<Button*>(comp)) {
                    if (b->background()) fill(f, b->current_color(), alpha, b->corner_radius() * rscale);
                } else if (auto* im = dynamic_cast<Image*>(comp)) {
                    image(*im, f, alpha, rscale);
                } else if (auto* in = dynamic_cast<InputField*>(comp)) {
                    input(*in, rect, f, pl.scale, alpha, rscale, clip);
                } else if (auto* t = dynamic_cast<Text*>(comp)) {
                    lines(t->lines(pl.size.x), rect, t->font_size(), t->line_height(), t->align(), pl.scale,
                          alpha, clip);
                }
            }
        Rect child_clip = clip;
        bool child_clipping = clipping;
        if (kinds & detail::kind_scroll) {
            child_clip = clip.intersection(rect);
            child_clipping = true;
            set_clip(child_clip);
        }
        auto [first, last] = child_clipping ? detail::children_meeting(n, pl, child_clip)
                                            : std::pair<size_t, size_t>{0, n.child_count()};
        const auto& kids = n.child_list();
        for (size_t i = first; i < last; ++i)
            node(*kids[i], detail::place_child(pl, *kids[i]), alpha, child_clip, child_clipping);
        // Back to this node's clip, which at the top is the canvas: never to none, or the nodes drawn
        // after a scroll view would spill into the letterbox.
        if (child_clipping) set_clip(clip);
    }

    void image(Image& im, SDL_FRect f, float alpha, float rscale) {
        float fill_amount = im.fill_amount();
        if (fill_amount <= 0) return;
        Color c = im.color();
        if (auto& s = im.sprite()) {
            SDL_Texture* t = sprite_texture(s, f, im.themed() && palette);
            if (!t) return;
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill_amount))), th};
            f.w *= fill_amount;
            list.copy(t, &src, f, {c.r, c.g, c.b, mul(c.a, alpha)});
        } else {
            f.w *= fill_amount;
            fill(f, c, alpha, im.corner_radius() * rscale);
        }
    }

    void input(InputField& in, const Rect& rect, const SDL_FRect& f, Vec2 scale, float alpha, float rscale,
               const Rect& clip) {
        bool has_focus = &in == focused;
        fill(f, in.background_color(), alpha, look::radius * 0.6f * rscale);
        if (has_focus) {  // a thin accent line marks the focused field
            SDL_FRect line{f.x + 8, f.y + f.h - 3 * box.scale, f.w - 16, std::max(1.0f, 3 * box.scale)};
            fill(line, look::accent, alpha, 0);
        }
        Rect inner{rect.x + 20 * scale.x, rect.y, std::max(0.0f, rect.w - 40 * scale.x), rect.h};
        bool empty = in.text().empty() && in.composition().empty();
        std::string shown = empty ? in.placeholder() : in.text() + in.composition();
        Color color = empty ? in.placeholder_color() : in.color();
        auto ls = wrap_text(parse_rich_text(shown, color, true), in.font_size(), 0,
                            [&](char32_t cp, float size) { return p.fonts_.advance(cp, size); });
        lines(ls, inner, in.font_size(), in.font_size() * 1.3f, Align::left, scale, alpha, clip);
        if (has_focus && std::fmod(now, 1.0) < 0.6) {
            float w = empty ? 0 : ls.empty() ? 0 : ls[0].width * scale.x;
            SDL_FRect caret = to_pixels({inner.x + w + 2, rect.y + rect.h * 0.2f, 3, rect.h * 0.6f});
            fill(caret, in.color(), alpha, 0);
        }
    }

    // Tab's ring: an accent frame just outside the ringed button, over everything but the toasts.
    void focus_ring(Scene& scene) {
        if (!scene.focus_ring().shown()) return;
        Button* b = scene.focus_ring().focused(scene);  // a ring under a modal would point at nothing
        if (!b) return;
        constexpr float gap = 6, width = 6;
        Rect r = b->node().world_rect();
        r = {r.x - gap - width, r.y - gap - width, r.w + 2 * (gap + width), r.h + 2 * (gap + width)};
        for (Rect side : {Rect{r.x, r.y, r.w, width}, Rect{r.x, r.y + r.h - width, r.w, width},
                          Rect{r.x, r.y, width, r.h}, Rect{r.x + r.w - width, r.y, width, r.h}})
            fill(to_pixels(side), look::accent, 1, 0);
    }

    void toasts(Scene& scene) {
        for (auto& t : scene.place_toasts()) {
            const Rect& b = t.box;
            fill(to_pixels(b), Color{0x05, 0x06, 0x08, 0xe0}, 1, 24 * box.scale);
            lines(t.lines, Rect{b.x + 30, b.y + 20, b.w - 60, b.h - 40}, toast_font_size,
                  toast_font_size * 1.3f, Align::center, {1, 1}, 1, Rect{0, 0, canvas_width, canvas_height});
        }
    }
};

Painter::Painter(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      fonts_generation_(fonts.generation()),
      list_(std::make_unique<detail::DrawList>()) {}

size_t Painter::text_cache_budget_for(int w, int h) {
    return std::max(size_t{1} << 20,
                    2 * static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4);
}

void Painter::trim_texts() {
    while (text_bytes_ > text_budget_ && !text_lru_.empty() && text_lru_.back().drawn < paints_) {
        CachedText& old = text_lru_.back();
        if (old.texture) SDL_DestroyTexture(old.texture);
        text_bytes_ -= old.bytes;
        text_cache_.erase(old.key);
        text_lru_.pop_back();
    }
}

void Painter::drop_texts() {
    for (auto& t : text_lru_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    text_lru_.clear();
    text_cache_.clear();
    text_bytes_ = 0;
}

Painter::~Painter() {
    for (auto& t : text_lru_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, v] : sprite_cache_)
        if (v.texture) SDL_DestroyTexture(v.texture);
    for (auto& [k, t] : corner_cache_) SDL_DestroyTexture(t);
}

void Painter::paint(Scene& scene) {
    if (!rasters_) rasters_.emplace(scene.platform().data_dir() / "cache" / "raster");
    // Text drawn with a font since replaced may show boxes the new one fills.
    if (fonts_.generation() != fonts_generation_) {
        drop_texts();
        fonts_generation_ = fonts_.generation();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    text_budget_ = text_cache_budget_for(w, h);
    Impl impl{*this,           renderer_,           Letterbox::fit(w, h), scene.time(), scene.focused_input(),
              scene.palette(), scene.text_palette()};
    list_->clip(std::nullopt);
    Rect canvas{0, 0, canvas_width, canvas_height};
    detail::TreeWalkLock lock;
    Node& root = scene.root();
    impl.find_cover(root, canvas, w, h);
    // One pass for the canvas colour, then the letterbox bars (the software renderer pays per pixel);
    // neither when a page paints every pixel anyway.
    if (!impl.covers_output) {
        const Color base = impl.tone(canvas_base);
        list_->fill({0, 0, w, h}, {base.r, base.g, base.b, 255});
        SDL_FRect cf = impl.to_pixels(canvas);
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        for (SDL_FRect bar : {SDL_FRect{0, 0, cf.x, fh}, SDL_FRect{cf.x + cf.w, 0, fw - cf.x - cf.w, fh}})
            if (bar.w >= 0.5f && bar.h >= 0.5f) impl.fill(bar, backdrop, 1, 0);
        // Above and below a canvas narrower than a tall phone, the page's own background goes on, so
        // the bands read as part of the scene rather than a frame.
        Color band = canvas_base;
        if (impl.cover && !impl.cover->sprite() && impl.cover->color().a == 255) band = impl.cover->color();
        for (SDL_FRect bar : {SDL_FRect{0, 0, fw, cf.y}, SDL_FRect{0, cf.y + cf.h, fw, fh - cf.y - cf.h}})
            if (bar.w >= 0.5f && bar.h >= 0.5f) impl.fill(bar, band, 1, 0);
    }
    impl.set_clip(canvas);
    impl.node(root, detail::place_root(root), 1, canvas, false);
    impl.set_clip(canvas);
    impl.focus_ring(scene);
    impl.toasts(scene);
    impl.play();
    trim_texts();  // what this frame kept beyond the budget goes once it is drawn
    // Vector sprites not drawn for a while (another size, a page closed) give their pixels back.
    constexpr int64_t keep_paints = 120;
    std::erase_if(sprite_cache_, [&](auto& entry) {
        auto& [key, v] = entry;
        if (!v.sprite->is_vector() || paints_ - v.drawn < keep_paints) return false;
        if (v.texture) SDL_DestroyTexture(v.texture);
        return true;
    });
    ++paints_;
}

void Painter::paint_node(Scene& scene, Node& node) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scene.layout();
    const detail::Placed placed = detail::place_root(node);
    const Rect rect = placed.rect();
    if (rect.w <= 0 || rect.h <= 0) throw std::runtime_error("paint_node: the node has no size");
    // The node's rect onto the whole output: its width sets the scale, its top-left the offsets.
    const float scale = static_cast<float>(w) / rect.w;
    const Letterbox box{scale, -rect.x * scale, -(canvas_height - rect.y - rect.h) * scale};
    Impl impl{*this, renderer_, box, scene.time(), nullptr, scene.palette(), scene.text_palette()};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color base = impl.tone(canvas_base);
    SDL_SetRenderDrawColor(renderer_, base.r, base.g, base.b, 255);
    SDL_RenderClear(renderer_);
    detail::TreeWalkLock lock;
    impl.set_clip(rect);
    impl.node(node, placed, 1, rect, false);
    SDL_RenderSetClipRect(renderer_, nullptr);
    trim_texts();
    ++paints_;
}

namespace {
SDL_Surface* new_surface(int w, int h, SDL_Renderer*& renderer) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192)
        throw std::runtime_error(fmt::format("bad shot size {}x{}", w, h));
    // The format text and sprites blit fastest to.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(fmt::format("cannot make a {}x{} surface: {}", w, h, SDL_GetError()));
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(fmt::format("no software renderer: {}", SDL_GetError()));
    }
    return surface;
}
}  // namespace

SDL_Surface* render_to_surface(Scene& scene, int w, int h) {
    if (w <= 0 || h <= 0) {
        w = static_cast<int>(scene.window_size().x);
        h = static_cast<int>(scene.window_size().y);
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = new_surface(w, h, renderer);
    try {
        scene.layout();
        Painter painter(renderer, scene.fonts());
        painter.paint(scene);
        SDL_RenderPresent(renderer);
    } catch (...) {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

namespace {
// The PNG is encoded into memory and written with a checked write: SDL_image does not report a
// failed write (a full disk), so writing straight to the file would pass for success.
std::string encode_png(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(SDL_GetError());
    rw->hidden.unknown.data1 = &bytes;
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * num);
        return num;
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto size = static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
        return whence == RW_SEEK_CUR && offset == 0 ? size : -1;  // only "where am I"
    };
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) throw std::runtime_error(IMG_GetError());
    return bytes;
}
}  // namespace

namespace {
void write_png(SDL_Surface* surface, const std::filesystem::path& file) {
    std::string png;
    try {
        png = encode_png(surface);
    } catch (const std::runtime_error& e) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), e.what()));
    }
    SDL_FreeSurface(surface);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out)
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), std::strerror(errno)));
}
}  // namespace

void save_shot(Scene& scene, const std::filesystem::path& file, int w, int h) {
    write_png(render_to_surface(scene, w, h), file);
}

void save_node_shot(Scene& scene, Node& node, const std::filesystem::path& file, int w, int h) {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = new_surface(w, h, renderer);
    try {
        Painter painter(renderer, scene.fonts());
        painter.paint_node(scene, node);
        SDL_RenderPresent(renderer);
    } catch (...) {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_DestroyRenderer(renderer);
    write_png(surface, file);
}

}  // namespace engine
