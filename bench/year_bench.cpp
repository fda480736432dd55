// One year step of a late-game life (15 friends, 200 items), without its save: ageing and
// breakthroughs of everyone, healing, the yearly roll with its log line, feed lines and buttons.
// The frames around it, drawn, are measured by bench/main_page_bench.cpp.
#include <benchmark/benchmark.h>

#include "bench/life_world.hpp"

namespace {

// Delivers the background loads the year requested (the log line, then its buttons and feed lines).
void 送达(后期人生& w) {
    auto& s = w.d.scene();
    for (int i = 0; i < 3; ++i) s.assets().deliver_arrivals(s.frame_count() + 1 + i);
}

}  // namespace

static void 一年(benchmark::State& state) {
    后期人生 w;
    w.页->存档 = false;
    for (auto _ : state) {
        w.页->进行下一年();
        送达(w);
        state.PauseTiming();
        w.d.frames(2);
        w.离开战斗();
        w.主->好友列表.resize(15, w.主->好友列表.front());
        state.ResumeTiming();
    }
}
BENCHMARK(一年)->Unit(benchmark::kMicrosecond)->Iterations(1000);
