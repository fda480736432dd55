// Start-up loads the five tables and checks them once; budget 5 ms (release build).
#include <benchmark/benchmark.h>

#include "data/table_loading.hpp"
#include "data/validator.hpp"

namespace {

void BM_LoadAndValidateShippedTables(benchmark::State& state) {
    const auto 读取 = 目录资源(XIANLU_SOURCE_ASSETS);
    for (auto _ : state) {
        // Fresh tables in each iteration, because loading adds to what is there and a second pass
        // into the same tables would stop at a duplicate 索引.
        游戏表格 表;
        数据行号 行号;
        加载数据表(表, 读取, &行号);
        auto 结果 = 检查数据(表, &行号);
        if (!结果.完好()) state.SkipWithError(结果.报告().c_str());
        benchmark::DoNotOptimize(结果);
    }
    state.counters["budget_ms"] = 5;
}
BENCHMARK(BM_LoadAndValidateShippedTables)->Unit(benchmark::kMillisecond);

void BM_ValidateOnly(benchmark::State& state) {
    游戏表格 表;
    数据行号 行号;
    // Loaded once outside the loop; the check takes the tables as const, so iterations can share
    // them.
    加载数据表(表, 目录资源(XIANLU_SOURCE_ASSETS), &行号);
    for (auto _ : state) benchmark::DoNotOptimize(检查数据(表, &行号));
}
BENCHMARK(BM_ValidateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
