// The real main page as the player meets it: in the game's start-up scene (the home page open
// beneath it), drawn with the software renderer at 540×1080 after every frame.
//   BM_MainPageFrame/still/lines:N          one frame (update, layout, drawing) with N log and N feed lines
//   BM_MainPageFrame/scrolling/lines:10000  a continued 10,000-year life, its log wheeled from the
//                                           newest line to the first, frame by frame
//   BM_OpenLongLife/years:N                 the frame that opens a continued N-year life (踏上仙路),
//                                           and the longest frame of the 2 s after
//   BM_YearUntilDrawn/enter|auto_advance/lines:N    a year by Enter or by auto-advance, the save included,
//                                           until its log line is drawn, at N lines
// The page grows by living years (the feed topped up with friends' news where the years gave
// fewer lines); one life is kept between the benchmarks and grown as they need. A continued life
// reads its years from a story file written for it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "bench/life_world.hpp"
#include "engine/platform.hpp"
#include "life/auto_advance.hpp"
#include "save/save_writer.hpp"
#include "save/story_file.hpp"

namespace {

// The main thread's CPU time (the save writer's thread is not the frame's).
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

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
    double timed_frame() {
        const double t0 = cpu_ms();
        frame();
        return cpu_ms() - t0;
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

// Untimed, until one 下一年 a press reaches stands: a battle the year started is left, the year's
// question answered as a player who avoids fights answers it, anything else passed by a year
// called directly; for auto-advance also until nothing would stop it (a merchant's offer).
void 备好(后期人生& life, 自动推进* 自动) {
    for (int k = 0; k < 20; ++k) {
        life.d.settle();
        life.离开战斗();
        life.留在人间();
        life.主->好友列表.resize(15, life.主->好友列表.front());
        if (auto* b = life.页->可按的下一年()) {
            if (!自动 || 自动停因(自动->看()).empty()) return;
            b->press();
            continue;
        }
        bool 答了 = false;
        for (const char* 答 : {"忍气吞声", "无视", "躲远点", "放弃", "拒绝"})
            if (!答了 && life.d.tap_if(答)) 答了 = true;
        if (!答了) life.页->进行下一年();
    }
}

void BM_MainPageFrame(benchmark::State& state, bool scrolling);

void BM_MainPageStill(benchmark::State& state) {
    DrawnPage& p = page_with(static_cast<size_t>(state.range(0)));
    for (auto _ : state) p.frame();
    state.counters["log_lines"] = static_cast<double>(p.life.日志行数());
    state.counters["feed_lines"] = static_cast<double>(p.life.相关行数());
}

// A year by Enter (the key as the keyboard gives it) or by auto-advance at 8 years a second, the
// yearly save included, until the year's line is drawn: the frames in between are the player's.
void BM_YearUntilDrawn(benchmark::State& state, bool by_auto) {
    DrawnPage& p = page_with(static_cast<size_t>(state.range(0)));
    auto& life = p.life;
    life.页->存档 = true;
    auto* 自动 = life.页->get<自动推进>();
    int frames = 0;
    for (auto _ : state) {
        double ms = 0;
        int n = 0;
        // Auto-advance may stop at what the year brought instead (a question): then again.
        for (int 次 = 0; 次 < 5; ++次) {
            if (!by_auto || !自动->开着()) {
                state.PauseTiming();
                备好(life, by_auto ? 自动 : nullptr);
                if (by_auto) 自动->开(8);
                state.ResumeTiming();
            }
            const size_t before = life.日志行数();
            ms = 0, n = 0;
            if (!by_auto) life.d.scene().push({engine::InputEvent::Kind::key, {}, 0, engine::Key::enter});
            while (n < 60 && life.日志行数() == before && (!by_auto || 自动->开着()))
                ms += p.timed_frame(), ++n;
            if (life.日志行数() != before) break;
        }
        frames += n;
        state.SetIterationTime(ms / 1000);
    }
    if (自动) 自动->关();
    life.页->存档 = false;
    存档写入器::单例().等待();
    state.counters["frames_per_year"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["log_lines"] = static_cast<double>(life.日志行数());
    state.counters["feed_lines"] = static_cast<double>(life.相关行数());
}

// A life continued after `years` years: its story on disk, the page opened as 踏上仙路 opens it,
// in the game's start-up scene, drawn.
struct OpenedLife {
    后期人生 life{60, true};
    Canvas canvas{life.d.scene()};

    explicit OpenedLife(int years) {
        资源脚本::单例().面板字典.at("主页")->关闭面板();
        life.d.settle();
        life.页 = nullptr;
        auto 槽 = 资源脚本::单例().玩家();
        槽->经历.编号 = 9000 + years;
        life.主->_年龄 = years;
        static const char* const 事[] = {"无事发生",
                                         "偶然获得一个聚灵丹(中品灵液)",
                                         "一位载满稀有宝物的商人路过",
                                         "附近发现一只非常稀有的(火狐)(金丹一重),守护着一件宝物,你决定无视",
                                         "你遭到了冯腾（炼气六层）的攻击,你赢了",
                                         "您结交了一个新朋友葛语蕊（炼气七层）"};
        std::string 记事;
        for (int 岁 = 0; 岁 < years; ++岁)
            记事 += 生平行(
                {岁, {fmt::format("{}岁：{}", 岁, 事[岁 % 6])}, {fmt::format("好友李{}突破至筑基期", 岁)}});
        const auto 文件 = 生平路径(engine::platform().data_dir(), 槽->经历.编号);
        std::filesystem::remove(文件);
        追加写入(文件, 记事);
    }
    double frame() {
        const double t0 = cpu_ms();
        life.d.scene().frame();
        canvas.painter->paint(life.d.scene());
        return cpu_ms() - t0;
    }
    // The longest frame until the page is drawn, and the longest of the 2 s after.
    std::pair<double, double> open() {
        life.页 = nullptr;
        方法脚本::单例().显示面板<测速主页>("主页", 1, [this](测速主页& p) { life.页 = &p; });
        double opening = 0, after = 0;
        for (int i = 0; i < 30 && !life.页; ++i) opening = std::max(opening, frame());
        for (int i = 0; i < 120; ++i) after = std::max(after, frame());
        return {opening, after};
    }
    void close() {
        life.页->关闭面板();
        life.d.settle();
        存档写入器::单例().等待();
    }
};

void BM_OpenLongLife(benchmark::State& state) {
    OpenedLife o(static_cast<int>(state.range(0)));
    std::vector<double> opens, afters;
    for (auto _ : state) {
        const auto [opening, after] = o.open();
        state.SetIterationTime(opening / 1000);
        opens.push_back(opening);
        afters.push_back(after);
        state.PauseTiming();
        o.close();
        state.ResumeTiming();
    }
    // The first opening of the run also loads the page's template and draws its pictures for the
    // first time, whatever the life's length: told apart.
    state.counters["first_open_ms"] = opens.front();
    state.counters["first_after_ms"] = afters.front();
    opens.erase(opens.begin());
    afters.erase(afters.begin());
    state.counters["open_max_ms"] = quantile(opens, 1);
    state.counters["after_max_ms"] = quantile(afters, 1);
}

// The log of a continued 10,000-year life wheeled from its newest line to its first, a wheel step
// a frame, each frame drawn.
void BM_MainPageFrame(benchmark::State& state, bool scrolling) {
    if (!scrolling) return BM_MainPageStill(state);
    page.reset();  // the grown life is done with
    OpenedLife o(static_cast<int>(state.range(0)));
    o.open();
    auto& 视图 = o.life.页->节点("日志");
    const engine::Rect r = 视图.world_rect();
    const engine::Vec2 中{r.x + r.w / 2, r.y + r.h / 2};
    auto* sv = 视图.get<engine::ScrollView>();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        sv->vertical_position(0);
        o.frame();
        while (sv->vertical_position() < 1 && ms.size() < 100000) {
            o.life.d.scene().push({engine::InputEvent::Kind::wheel, 中, 1});
            ms.push_back(o.frame());
        }
        double sum = 0;
        for (double m : ms) sum += m;
        state.SetIterationTime(sum / 1000 / static_cast<double>(ms.size()));
    }
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = quantile(ms, 0.5);
    state.counters["p99_ms"] = quantile(ms, 0.99);
    state.counters["max_ms"] = quantile(ms, 1);
    state.counters["log_lines"] =
        static_cast<double>(o.life.页->node().at("日志/日志列表/往年").get<engine::LazyColumn>()->size());
}

BENCHMARK(BM_OpenLongLife)
    ->ArgName("years")
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
// Run in this order, so that one life grows through them: 100 lines, then 3,000, then 10,000.
BENCHMARK_CAPTURE(BM_YearUntilDrawn, enter, false)
    ->ArgName("lines")
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_YearUntilDrawn, auto_advance, true)
    ->ArgName("lines")
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_MainPageFrame, still, false)
    ->ArgName("lines")
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_YearUntilDrawn, enter, false)
    ->ArgName("lines")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_YearUntilDrawn, auto_advance, true)
    ->ArgName("lines")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_MainPageFrame, scrolling, true)
    ->ArgName("lines")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
