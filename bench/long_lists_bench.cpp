// Frames of a long list built from the game's own templates, alone in a scene: a side-panel list
// of 3,000 entries (text, image, two buttons). The real main page is bench/main_page_bench.cpp.
// Not a row of the budget table: it shows apart whether a frame (update, layout and software
// drawing), idle and while scrolling, follows what is visible rather than the size of the tree.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/engine.hpp"

namespace {
constexpr int entries = 3000;

engine::SceneOptions options() {
    engine::SceneOptions o;
    o.assets_root = XIANLU_SOURCE_ASSETS;
    return o;
}

struct View {
    engine::ScrollView* scroll;
    engine::Node* list;
};

// A stretched scroll view with a fitted vertical list under it.
View make_view(engine::Node& parent, const std::string& name, float bottom, float top, float spacing) {
    engine::Node& view = parent.create_child(name);
    view.anchors({0, 0}, {1, 1});
    view.offset_min({30, bottom});
    view.offset_max({-30, -top});
    view.add<engine::Image>().color({0x0f, 0x12, 0x17, 0xff});
    auto& scroll = view.add<engine::ScrollView>();
    engine::Node& list = view.create_child(name + "列表");
    list.anchors({0, 1}, {1, 1});
    list.pivot({0.5f, 1});
    list.size({0, 0});
    list.add<engine::VerticalLayout>().spacing(spacing);
    list.add<engine::ContentFit>();
    scroll.content(list);
    return {&scroll, &list};
}

void fill_bag(engine::Scene& scene, View v) {
    for (int i = 0; i < entries; ++i) {
        engine::Node& e = scene.assets().instantiate("UI/财富物品");
        e.set_parent(*v.list);
        e.at("介绍").get<engine::Text>()->text(
            fmt::format("<color=#c8a96a>聚气丹</color>×{}\n服下可增修为{}点。", i % 9 + 1, i));
    }
}

// Runs frames with the software renderer; `scroll` moves the views a little every frame.
void run(benchmark::State& state, engine::Scene& scene, std::vector<engine::ScrollView*> views, bool scroll) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::Painter painter(renderer, scene.fonts());
        for (auto* v : views) v->vertical_position(0);
        scene.frame();
        painter.paint(scene);  // the first frame fills the caches
        float position = 0;
        for (auto _ : state) {
            if (scroll) {
                position += 0.0005f;
                if (position > 1) position = 0;
                for (auto* v : views) v->vertical_position(position);
            }
            scene.frame();
            painter.paint(scene);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_BagList3000(benchmark::State& state) {
    engine::Scene scene(options());
    View bag = make_view(scene.root(), "财富", 200, 300, 16);
    fill_bag(scene, bag);
    run(state, scene, {bag.scroll}, state.range(0) != 0);
}
BENCHMARK(BM_BagList3000)->ArgName("scrolling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
