// The music's share of a core: the mixer rendered as the audio device's callback asks it, a block of
// 1024 frames at a time, each mood with a sound every two seconds; CPU time against the seconds of
// sound made.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <vector>

#include "music/mixer.hpp"

namespace {
double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_MusicCallback(benchmark::State& state, 心境 境) {
    constexpr int 块 = 1024;
    constexpr double 秒 = 20;
    std::vector<float> 出(2 * 块);
    int64_t 帧 = 0;
    double cpu = 0;
    for (auto _ : state) {
        乐坊 坊(1);
        坊.换心境(境);
        const double 起 = thread_cpu_seconds();
        for (int64_t i = 0; i < static_cast<int64_t>(秒 * engine::audio_rate); i += 块) {
            if (i % (2 * engine::audio_rate) < 块) 坊.响(声响::收获);
            坊.render(出.data(), 块);
            benchmark::DoNotOptimize(出.data());
        }
        cpu += thread_cpu_seconds() - 起;
        帧 += static_cast<int64_t>(秒 * engine::audio_rate);
    }
    // The share of one core the callback takes while the music plays.
    const double 声秒 = static_cast<double>(帧) / engine::audio_rate;
    state.counters["core_percent"] = 100.0 * cpu / 声秒;
    state.counters["audio_seconds"] = 声秒;
}

[[maybe_unused]] const bool registered = [] {
    const std::pair<心境, const char*> 心境们[] = {
        {心境::首页, "首页"}, {心境::村镇, "村镇"}, {心境::宗门, "宗门"},
        {心境::山海, "山海"}, {心境::险地, "险地"}, {心境::仙境, "仙境"},
        {心境::战斗, "战斗"}, {心境::突破, "突破"}, {心境::终局, "终局"}};
    for (const auto& [境, 名] : 心境们)
        benchmark::RegisterBenchmark((std::string("BM_MusicCallback/") + 名).c_str(), BM_MusicCallback, 境)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();
}  // namespace
