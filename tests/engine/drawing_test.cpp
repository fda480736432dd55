// Drawing skips what cannot show (pages under an opaque page, lines outside the viewport) and must
// give the very pixels of drawing everything.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/draw_list.hpp"
#include "engine/engine.hpp"
#include "engine/visibility.hpp"

using namespace engine;

namespace {
Node& fill_parent(Node& n) {
    n.anchors({0, 0}, {1, 1});
    n.size({0, 0});
    return n;
}

// The frame's pixels, and how many texts the painter rendered for it.
struct Drawn {
    std::vector<uint32_t> pixels;
    size_t texts = 0;
};
Drawn draw(Scene& scene, int w = 270, int h = 540) {
    scene.layout();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    Drawn out;
    {
        Painter painter(r, scene.fonts());
        painter.paint(scene);
        out.texts = painter.cached_texts();
    }
    SDL_RenderPresent(r);
    out.pixels.resize(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y * w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

// A page with a few labels and a rounded box, the way screens are built.
void page(Node& under, const std::string& name, Color back) {
    Node& p = fill_parent(under.create_child(name));
    p.add<Image>().color(back);
    for (int i = 0; i < 3; ++i) {
        Node& label = p.create_child(name + std::to_string(i));
        label.anchored_position({0, 300.0f * static_cast<float>(i) - 300});
        label.size({800, 120});
        label.add<Text>().text(name + "第" + std::to_string(i) + "行");
        label.add<Image>().color({0x2c, 0x3a, 0x4a, 0x80});
    }
}
}  // namespace

// What an opaque page hides is not drawn at all, and the pixels are those of the top page alone;
// a page that lets anything through (rounded, translucent, faded, part filled, a sprite) hides
// nothing.
TEST(Drawing, WhatAnOpaquePageHidesIsSkippedWithTheSamePixels) {
    struct Case {
        const char* what;
        std::function<void(Node& top)> change;
        bool hides;
    };
    std::vector<Case> cases{
        {"opaque", [](Node&) {}, true},
        {"rounded corners", [](Node& top) { top.get<Image>()->corner_radius(40); }, false},
        {"translucent",
         [](Node& top) {
             top.get<Image>()->color({0x16, 0x1a, 0x21, 0xf0});
         },
         false},
        {"faded by a group", [](Node& top) { top.add<CanvasGroup>().alpha(0.9f); }, false},
        {"part filled", [](Node& top) { top.get<Image>()->fill_amount(0.5f); }, false},
        {"smaller than the canvas",
         [](Node& top) {
             top.size({-40, 0});
         },
         false},
        {"inactive", [](Node& top) { top.set_active(false); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene both{SceneOptions{.strict = true}};
        page(both.root(), "下面", {0x30, 0x20, 0x20, 0xff});
        page(both.root(), "上面", {0x16, 0x1a, 0x21, 0xff});
        c.change(both.root().at("上面"));
        Drawn got = draw(both);
        Scene alone{SceneOptions{.strict = true}};
        page(alone.root(), "上面", {0x16, 0x1a, 0x21, 0xff});
        c.change(alone.root().at("上面"));
        Drawn top_only = draw(alone);
        if (c.hides) {
            EXPECT_EQ(got.pixels, top_only.pixels);
            EXPECT_EQ(got.texts, top_only.texts);  // the hidden labels were never rendered
        } else {
            EXPECT_NE(got.pixels, top_only.pixels);
            EXPECT_GT(got.texts, top_only.texts);
        }
    }
}

// The labels on the opaque page itself and what comes after it still show, letterbox or not.
TEST(Drawing, ACoverHidesOnlyWhatCameBefore) {
    for (auto [w, h] : {std::pair{270, 540}, std::pair{300, 540}, std::pair{271, 540}}) {
        SCOPED_TRACE(w);
        Scene with_under{SceneOptions{.strict = true}};
        page(with_under.root(), "下面", {0x30, 0x20, 0x20, 0xff});
        page(with_under.root(), "上面", {0x16, 0x1a, 0x21, 0xff});
        page(with_under.root().at("上面"), "弹窗", {0x40, 0x40, 0x40, 0x80});
        with_under.root().at("上面/弹窗").size({-200, -600});
        Scene alone{SceneOptions{.strict = true}};
        page(alone.root(), "上面", {0x16, 0x1a, 0x21, 0xff});
        page(alone.root().at("上面"), "弹窗", {0x40, 0x40, 0x40, 0x80});
        alone.root().at("上面/弹窗").size({-200, -600});
        EXPECT_EQ(draw(with_under, w, h).pixels, draw(alone, w, h).pixels);
    }
}

// A laid-out column is bisected for the lines that meet a viewport: the same lines a scan of every
// child finds, at every scroll position; a column that is not in order is scanned whole.
TEST(Drawing, AColumnIsBisectedForTheLinesInView) {
    Scene scene{SceneOptions{.strict = true}};
    Node& view = scene.root().create_child("日志");
    view.size({800, 900});
    auto& scroll = view.add<ScrollView>();
    Node& list = view.create_child("日志列表");
    list.anchors({0, 1}, {1, 1});
    list.pivot({0.5f, 1});
    list.size({0, 0});
    list.add<VerticalLayout>().spacing(10);
    list.add<ContentFit>();
    scroll.content(list);
    for (int i = 0; i < 300; ++i) {
        Node& line = list.create_child(std::to_string(i));
        line.add<Text>().text(std::string(static_cast<size_t>(i % 7 * 9 + 1), 'x'));  // one to three lines
        line.add<ContentFit>();
    }
    auto check = [&](bool bisected) {
        scene.layout();
        EXPECT_EQ(list.children_in_column(), bisected);
        Rect clip = view.world_rect();
        detail::Placed pl =
            detail::place_child(detail::place_child(detail::place_root(scene.root()), view), list);
        auto [first, last] = detail::children_meeting(list, pl, clip);
        std::set<size_t> scanned, found;
        for (size_t i = 0; i < list.child_count(); ++i) {
            bool meets = detail::place_child(pl, list.child(i)).rect().intersects(clip);
            if (meets) scanned.insert(i);
            if (meets && i >= first && i < last) found.insert(i);
        }
        EXPECT_FALSE(scanned.empty());
        EXPECT_EQ(found, scanned);
        if (bisected)
            EXPECT_LT(last - first, 60u);
        else
            EXPECT_EQ(last - first, list.child_count());
    };
    for (float p : {0.0f, 0.001f, 0.37f, 0.5f, 0.999f, 1.0f}) {
        SCOPED_TRACE(p);
        scroll.vertical_position(p);
        check(true);
    }
    list.child(5).set_active(false);  // a hidden line is not placed: no order to trust
    check(false);
    list.child(5).set_active(true);
    check(true);
    list.child(9).local_scale({2, 2});
    check(false);
}

// The same steps drawn straight to the renderer, as drawing did before it was recorded.
struct Straight {
    SDL_Renderer* r;
    void clip(std::optional<SDL_Rect> c) { SDL_RenderSetClipRect(r, c ? &*c : nullptr); }
    void fill(const SDL_Rect& rect, Color c) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect f{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                    static_cast<float>(rect.h)};
        SDL_RenderFillRectF(r, &f);
    }
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color m,
              std::optional<SDL_RendererFlip> flip = std::nullopt) {
        SDL_SetTextureColorMod(t, m.r, m.g, m.b);
        SDL_SetTextureAlphaMod(t, m.a);
        if (flip)
            SDL_RenderCopyExF(r, t, src, &dst, 0, nullptr, *flip);
        else
            SDL_RenderCopyF(r, t, src, &dst);
    }
};

// A frame's fills and copies played with what later opaque fills paint over left out give the
// pixels of drawing every step straight: fills cut to what stays in view, copies under a fill
// skipped, clips, flips, translucent fills (which hide nothing) and one-pixel slivers as they were.
TEST(Drawing, WhatLaterFillsPaintOverIsLeftOutWithTheSamePixels) {
    constexpr int w = 200, h = 300;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    // A texture with every alpha across it, so a copy shows what is under it.
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<uint32_t*>(px->pixels)[y * px->pitch / 4 + x] =
                SDL_MapRGBA(px->format, static_cast<uint8_t>(x * 16), 40, static_cast<uint8_t>(y * 16),
                            static_cast<uint8_t>((x + y) * 8));
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, px);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(px);
    auto record = [&](auto& l) {
        const Color opaque{0x16, 0x1a, 0x21, 0xff}, panel{0x2c, 0x3a, 0x4a, 0xff};
        l.fill({0, 0, w, h}, opaque);                                      // the page, mostly covered
        l.fill({10, 10, 100, 100}, {0x80, 0x20, 0x20, 0x90});              // translucent, then covered
        l.copy(t, nullptr, {30.4f, 30.6f, 16, 16}, {255, 255, 255, 200});  // wholly under the panel
        l.copy(t, nullptr, {5, 95, 40, 30}, {255, 128, 255, 255}, SDL_FLIP_HORIZONTAL);  // partly
        l.fill({20, 20, 120, 90}, panel);
        l.fill({60, 60, 0, 40}, {0xff, 0xff, 0xff, 0xff});  // a sliver the renderer widens to a pixel
        l.clip(SDL_Rect{0, 150, 150, 100});
        l.copy(t, nullptr, {40, 140, 30, 30}, {255, 255, 255, 255});  // across the clip's top
        l.fill({100, 120, 100, 100}, {0x40, 0x80, 0x40, 0xff});       // cut by its clip: covers only inside
        l.copy(t, nullptr, {140, 160, 30, 30}, {255, 255, 255, 255}, SDL_FLIP_VERTICAL);
        l.clip(std::nullopt);
        l.fill({0, 100, 200, 60}, {0x10, 0x10, 0x60, 0xc0});  // translucent: hides nothing
        l.copy(t, nullptr, {120, 120, 16, 16}, {255, 255, 255, 255});
        l.fill({130, 10, 60, 280}, {0x50, 0x50, 0x50, 0xff});
        for (int i = 0; i < 60; ++i)  // more buttons than the page is cut into pieces for
            l.fill({5 + i % 10 * 12, 250 + i / 10 * 8, 10, 6},
                   {0x30, 0x30, static_cast<uint8_t>(i * 4), 0xff});
    };
    auto played = [&](bool everything) {
        detail::DrawList l;
        record(l);
        auto stats = l.play(r, w, h, everything);
        SDL_RenderPresent(r);
        std::vector<uint32_t> out(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[static_cast<size_t>(y * w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(w) * 4);
        return std::pair{out, stats};
    };
    auto [all, all_stats] = played(true);
    auto [culled, culled_stats] = played(false);
    Straight straight{r};
    record(straight);
    straight.clip(std::nullopt);
    SDL_RenderPresent(r);
    std::vector<uint32_t> want(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&want[static_cast<size_t>(y * w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(w) * 4);
    EXPECT_EQ(all, want);
    EXPECT_EQ(culled, want);
    EXPECT_EQ(all_stats.left_out, 0);
    EXPECT_GT(culled_stats.left_out, 0);
    EXPECT_EQ(culled_stats.filled + culled_stats.left_out, all_stats.filled);
    EXPECT_EQ(culled_stats.copies_left_out, 2u);  // under the panel, and under the last fill
    EXPECT_EQ(culled_stats.copies + culled_stats.copies_left_out, all_stats.copies);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

// An SVG keeps its source, not pixels at its own size: it is rasterised at the size it is drawn.
TEST(Drawing, SvgSpritesAreRasterisedAtTheDrawnSize) {
    auto dir = std::filesystem::temp_directory_path() / "xianlu-drawing-svg";
    std::filesystem::create_directories(dir / "皮肤");
    std::ofstream(dir / "皮肤/背景.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"2160\">"
           "<rect width=\"1080\" height=\"1080\" fill=\"#ff0000\"/>"
           "<rect y=\"1080\" width=\"1080\" height=\"1080\" fill=\"#0000ff\"/></svg>";
    Scene scene{SceneOptions{.assets_root = dir, .strict = true}};
    auto s = scene.assets().sprite("皮肤/背景");
    EXPECT_EQ(s->width(), 1080);
    EXPECT_EQ(s->height(), 2160);
    EXPECT_EQ(s->surface(), nullptr);
    SDL_Surface* px = s->rasterise(54, 108);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->w, 54);
    EXPECT_EQ(px->h, 108);
    SDL_FreeSurface(px);
    fill_parent(scene.root().create_child("背景")).add<Image>().sprite(s);
    Drawn d = draw(scene, 270, 540);
    EXPECT_EQ(d.pixels[static_cast<size_t>(100 * 270 + 135)] & 0xffffff, 0xff0000u);  // the top half red
    EXPECT_EQ(d.pixels[static_cast<size_t>(440 * 270 + 135)] & 0xffffff, 0x0000ffu);  // the bottom half blue
    std::filesystem::remove_all(dir);
}

// More text sizes than the fonts keep open: the sizes closed on the way are opened again and draw
// the same pixels.
TEST(Drawing, TextAtMoreSizesThanStayOpenDrawsTheSame) {
    Scene scene{SceneOptions{.strict = true}};
    const int sizes = static_cast<int>(Fonts::max_open_sizes) + 4;
    for (int i = 0; i < sizes; ++i) {
        Node& label = scene.root().create_child(std::to_string(i));
        label.anchored_position({0, 900.0f - 150.0f * static_cast<float>(i)});
        label.size({1000, 150});
        auto& text = label.add<Text>();
        text.text("仙路漫漫");
        text.font_size(24.0f + 6.0f * static_cast<float>(i));
    }
    const Drawn first = draw(scene, 540, 1080);
    const Drawn again = draw(scene, 540, 1080);  // a new painter: every text rendered anew
    EXPECT_EQ(again.texts, static_cast<size_t>(sizes));
    EXPECT_EQ(again.pixels, first.pixels);
}

// Scrolling a long log keeps the rendered text within its budget, evicting what was drawn
// longest ago, and never drops what the frame being drawn needs.
TEST(Drawing, TheTextCacheIsBoundedByItsPixels) {
    Scene scene{SceneOptions{.strict = true}};
    Node& view = fill_parent(scene.root().create_child("日志"));
    auto& scroll = view.add<ScrollView>();
    Node& list = view.create_child("日志列表");
    list.anchors({0, 1}, {1, 1});
    list.pivot({0.5f, 1});
    list.size({0, 0});
    list.add<VerticalLayout>();
    list.add<ContentFit>();
    scroll.content(list);
    for (int i = 0; i < 3000; ++i) {
        Node& line = list.create_child(std::to_string(i));
        line.add<Text>().text(fmt::format("{}岁：路遇一位散修，交谈甚欢，结为好友。", i));
        line.add<ContentFit>();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        Painter painter(r, scene.fonts());
        size_t most = 0, first_frame = 0;
        for (float p = 1; p >= 0; p -= 0.01f) {
            scroll.vertical_position(p);
            scene.frame();
            painter.paint(scene);
            if (!first_frame) first_frame = painter.cached_texts();
            most = std::max(most, painter.cached_text_bytes());
        }
        EXPECT_GT(first_frame, 20u);
        EXPECT_EQ(painter.text_cache_budget(), Painter::text_cache_budget_for(540, 1080));
        EXPECT_LE(most, painter.text_cache_budget());
        EXPECT_LT(painter.cached_texts(), 3000u);
        // The lines in view are kept: drawing the same frame again renders nothing new.
        size_t before = painter.cached_texts();
        painter.paint(scene);
        EXPECT_EQ(painter.cached_texts(), before);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

// The window sleeps as long as the scene allows: not at all while something steps every frame,
// until the next timed wait or toast, and for good when nothing is scheduled.
TEST(Drawing, AnIdleSceneSaysHowLongItCanSleep) {
    struct Waits : Component {
        Routine wait(double s) { co_await seconds(static_cast<float>(s)); }
        Routine every_frame() {
            for (;;) co_await next_frame();
        }
    };
    Scene scene{SceneOptions{.strict = true}};
    Node& n = scene.root().create_child("页");
    n.add<Text>();
    EXPECT_EQ(scene.idle_seconds(), 0);  // not started yet
    scene.frame();
    scene.frame();
    EXPECT_LT(scene.idle_seconds(), 0);
    auto& w = n.add<Waits>();
    scene.frame();
    scene.frame();
    w.start_routine(w.wait(1.5));
    EXPECT_NEAR(scene.idle_seconds(), 1.5, 1e-3);
    scene.show_toast("好");
    EXPECT_NEAR(scene.idle_seconds(), 1.5, 1e-3);
    n.set_active(false);  // a hidden owner's routine waits with it
    EXPECT_NEAR(scene.idle_seconds(), 2.0, 1e-3);
    n.set_active(true);
    w.start_routine(w.every_frame());
    EXPECT_EQ(scene.idle_seconds(), 0);
    w.stop_all_routines();
    scene.post("按", [] {});
    EXPECT_EQ(scene.idle_seconds(), 0);
}

// A component with an update keeps every frame due until it says it has nothing to do; resting, it
// still looks in every frame that comes for another reason, and a timer of its own wakes the window.
TEST(Drawing, AComponentWithNothingToDoLetsTheWindowSleep) {
    struct Watcher : Component {
        std::string type_name() const override { return "Watcher"; }
        int looked = 0;
        double wake = -1;  // < 0: rest
        void update() override {
            ++looked;
            wake < 0 ? rest() : wake_at(wake);
        }
        Routine blow() { co_await next_frame(); }
    };
    Scene scene{SceneOptions{.strict = true}};
    Node& n = scene.root().create_child("页");
    auto& w = n.add<Watcher>();
    scene.frame();
    EXPECT_LT(scene.idle_seconds(), 0) << scene.due_now().size();
    EXPECT_TRUE(scene.due_now().empty());
    scene.post("按", [] {});  // a frame for another reason: the resting one looks too
    scene.frame();
    EXPECT_EQ(w.looked, 2);

    w.wake = scene.time() + 0.5;
    scene.frame();
    EXPECT_NEAR(scene.idle_seconds(), w.wake - scene.time(), 1e-9);
    while (scene.time() < w.wake) scene.frame();
    EXPECT_EQ(scene.idle_seconds(), 0);  // its time has come
    EXPECT_EQ(scene.due_now(), std::vector<std::string>{"Watcher on 根/页"});

    // The frame after a routine's step is due: the sides may have changed after the updates ran.
    w.wake = -1;
    scene.frame();
    w.start_routine(w.blow());
    scene.frame();
    EXPECT_EQ(scene.idle_seconds(), 0);
    EXPECT_EQ(scene.due_now(), std::vector<std::string>{"a routine ran in the last frame"});
    const int looked = w.looked;
    scene.frame();
    EXPECT_EQ(w.looked, looked + 1);
    EXPECT_LT(scene.idle_seconds(), 0);
}
