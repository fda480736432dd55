// The real main page as the player meets it: in the game's start-up scene (the home page open
// beneath it), drawn with the software renderer at 540×1080 after every frame.
//   BM_MainPageFrame/lines:N       one frame (update, layout, drawing) with N log and N feed lines
//   BM_YearUntilDrawn/lines:N      a year plus the frames until its log line is drawn, at N lines
// The page grows by living years (the feed topped up with friends' news where the years gave
// fewer lines); one life is kept between the benchmarks and grown as they need.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "bench/life_world.hpp"

namespace {

// A 540×1080 software renderer and the painter the window would use over it.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Painter> painter;
    explicit Canvas(engine::Scene& scene)
        : painter(std::make_unique<engine::Painter>(renderer, scene.fonts())) {}
    ~Canvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct DrawnPage {
    后期人生 life{60, true};
    Canvas canvas{life.d.scene()};
    DrawnPage() { life.页->存档 = false; }  // the save has its own row

    void frame() {
        life.d.scene().frame();
        canvas.painter->paint(life.d.scene());
    }
    // Years lived (not drawn) until the log has `lines` lines; the feed topped up to as many.
    void grow(size_t lines) {
        while (life.日志行数() < lines) {
            life.页->进行下一年();
            life.d.frames(2);
            life.离开战斗();
            life.留在人间();
            life.主->好友列表.resize(15, life.主->好友列表.front());
        }
        for (size_t i = life.相关行数(); i < lines; ++i)
            life.页->创建文本(
                [i](engine::Node& n) {
                    n.get<engine::Text>()->plain(fmt::format("好友李{}突破至筑基期", i));
                },
                nullptr);
        life.d.settle();
        frame();  // the first frame fills the caches
    }
};

std::unique_ptr<DrawnPage> page;

DrawnPage& page_with(size_t lines) {
    if (!page || page->life.日志行数() > lines) {
        page.reset();
        page = std::make_unique<DrawnPage>();
        // At exit the page's scene must go before the engine's statics it still uses (its list of
        // routines, made after this global by the page's first routine): a handler registered now
        // runs before they are destroyed.
        static const bool 先走 = (std::atexit([] { page.reset(); }), true);
        (void)先走;
    }
    page->grow(lines);
    return *page;
}

void BM_MainPageFrame(benchmark::State& state) {
    DrawnPage& p = page_with(static_cast<size_t>(state.range(0)));
    for (auto _ : state) p.frame();
    state.counters["log_lines"] = static_cast<double>(p.life.日志行数());
    state.counters["feed_lines"] = static_cast<double>(p.life.相关行数());
}

void BM_YearUntilDrawn(benchmark::State& state) {
    DrawnPage& p = page_with(static_cast<size_t>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        const size_t before = p.life.日志行数();
        p.life.页->进行下一年();
        for (int i = 0; i < 30 && p.life.日志行数() == before; ++i, ++frames) p.frame();
        state.PauseTiming();
        p.life.离开战斗();
        p.life.留在人间();
        p.life.主->好友列表.resize(15, p.life.主->好友列表.front());
        state.ResumeTiming();
    }
    state.counters["frames_per_year"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["log_lines"] = static_cast<double>(p.life.日志行数());
}

// Run in this order, so that one life grows through them: 100 lines, then 3,000, then 10,000.
BENCHMARK(BM_YearUntilDrawn)->ArgName("lines")->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_MainPageFrame)
    ->ArgName("lines")
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_YearUntilDrawn)->ArgName("lines")->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
