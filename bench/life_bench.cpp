// A 1,000-year life played headless: every year the first offered answer (or "下一年"), old age
// extended by the rewarded video's payout, battles left at once. It prints the time of the
// yearly saves, the time of everything else, and the resident memory at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bench/life_world.hpp"
#include "engine/button.hpp"

namespace {

double 常驻MB() {
    std::ifstream f("/proc/self/status");
    std::string 行;
    while (std::getline(f, 行))
        if (行.rfind("VmRSS:", 0) == 0) return std::stod(行.substr(6)) / 1024.0;
    return 0;
}

// "下一年" when offered, else the year's first answer; "结束吧" is answered by the payout of the
// life-extension video, as a watched video would.
bool 答一年(后期人生& w) {
    std::vector<engine::Button*> 可按;
    for (auto* 子 : w.页->node().find_descendant("操作按钮列表")->children()) {
        auto* 按钮 = 子->get<engine::Button>();
        if (!子->destroy_pending() && 按钮->interactable()) 可按.push_back(按钮);
    }
    for (auto* 按钮 : 可按)
        if (按钮->label() == "下一年") return 按钮->press();
    if (可按.empty()) return false;
    if (可按.front()->label() == "结束吧") {
        事件脚本::单例().触发事件("延寿奖励");
        return true;
    }
    return 可按.front()->press();
}

}  // namespace

static void 千年人生(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        后期人生 w(1);
        w.主->_年龄 = 11;
        w.主->_年龄上限 = 60;
        w.主->好友列表.clear();
        int 年 = 0;
        while (年 < 1000) {
            if (!答一年(w)) {
                // A battle took the year: left at once, counted as won.
                w.离开战斗();
                w.页->反抗结果(1);
            }
            w.d.frames(2);
            if (w.主->_年龄 > 11 + 年) ++年;
        }
        const double 总秒 = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["存档秒"] = w.页->存档秒;
        state.counters["其余秒"] = 总秒 - w.页->存档秒;
        state.counters["常驻MB"] = 常驻MB();
        state.counters["存档次数"] = w.页->存档次数;
        state.counters["日志行"] = static_cast<double>(w.页->node().find_descendant("日志列表")->child_count());
    }
}
BENCHMARK(千年人生)->Unit(benchmark::kSecond)->Iterations(1);
