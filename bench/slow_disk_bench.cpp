// The longest frame of years whose saves hit the disk, against an ordinary frame, in one run.
// A life is played on the main page with the shipped tables: "下一年" whenever it is offered, else
// one of the offered choices; every frame is timed on the wall clock. tools/bench runs this twice:
// as it is, and with bench/slow_disk/slow_fsync.cpp preloaded, which makes every fsync wait
// XIANLU_SLOW_FSYNC_MS milliseconds. No frame may wait on the disk: the longest frame has to stay
// well under one slow fsync, however slow the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/registry.hpp"
#include "data/table_loading.hpp"
#include "data/xml_reader.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "model/random.hpp"
#include "model/records.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One fsync of a small file beside the build, to show in the table how slow the disk was.
double one_fsync_ms() {
  const fs::path probe = fs::path(XIANLU_BUILD_DIR) / "bench-fsync-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  [[maybe_unused]] ssize_t n = ::write(fd, "x", 1);
  const auto t = Clock::now();
  ::fsync(fd);
  const double ms = ms_since(t);
  ::close(fd);
  fs::remove(probe);
  return ms;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The year's own choices (the buttons under "操作按钮列表") and the battle's actions; not the side
// panels, and not what ends the life or waits for a rewarded video: the run goes on living.
bool may_take(engine::Driver& d, const engine::ButtonInfo& b) {
  if (!b.enabled) return false;
  for (const char* skip : {"结束吧", "广告复活", "广告延寿"})
    if (b.label == skip) return false;
  if (b.name == "主页操作按钮") return true;
  engine::Button* top = d.find_button(b.name, true);
  return top && top->node().path().find("/战斗/") != std::string::npos;
}

// Arguments: the years to play, and 1 for saves in the background as the game makes them (0: each
// save written in its frame, to show what a frame that waits on the disk costs).
void BM_SlowDiskYearFrames(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  const bool background = state.range(1) != 0;
  for (auto _ : state) {
    单例替换<资源脚本> tables;
    单例替换<事件脚本> events;
    seed_random_source(20261223);
    加载数据表(*tables, 目录资源(XIANLU_SOURCE_ASSETS));
    存档写入器::单例().后台(background);

    engine::TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
    auto layers = std::make_unique<engine::Node>("层");
    int32_t layer = 0;
    for (const char* name : {"底层", "中层", "上层", "顶层"}) {
      engine::Node& n = layers->create_child(name);
      n.anchors({0, 0}, {1, 1});  // each layer fills the canvas, as the start-up scene lays them out
      n.offset_min({0, 0});
      n.offset_max({0, 0});
      tables->层级.insert(layer++, n);
    }
    d.show(std::move(layers));

    tables->存档 = std::make_shared<存档数据>(5);
    auto slot = std::make_shared<玩家>();
    auto hero = std::make_shared<角色>();
    hero->名称 = "林小凡";
    hero->性别 = 1;
    hero->出身 = 2;
    hero->皮肤数组 = {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
    hero->生成主角();
    slot->角色 = hero;
    tables->存档->存档数组[0] = slot;
    tables->存档->当前存档索引 = 0;

    std::vector<double> ordinary, year_presses;
    double longest = 0;
    auto timed_frame = [&](auto&& act, bool year_press) {
      const auto t = Clock::now();
      act();
      const double ms = ms_since(t);
      (year_press ? year_presses : ordinary).push_back(ms);
      longest = std::max(longest, ms);
    };

    try {
      timed_frame([&] { 方法脚本::单例().显示面板<主页>("主页", 1, nullptr); d.frames(1); }, true);
      int played = 0;
      for (int step = 0; played < years && step < years * 40; ++step) {
        for (int i = 0; i < 20; ++i) timed_frame([&] { d.frames(1); }, false);
        std::vector<engine::ButtonInfo> offered;
        for (const auto& b : d.buttons())
          if (may_take(d, b)) offered.push_back(b);
        auto next = std::find_if(offered.begin(), offered.end(), [](const auto& b) { return b.label == "下一年"; });
        if (next != offered.end()) {
          timed_frame([&] { d.tap(next->label); }, true);
          ++played;
        } else if (!offered.empty()) {
          const auto& b = offered[random_source().range(0, static_cast<int32_t>(offered.size()))];
          timed_frame([&] { d.tap(b.label.empty() ? b.name : b.label); }, false);
        }
        if (hero->寿命嘎() || hero->打架嘎()) break;
      }
      state.counters["years"] = played;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
    const auto t = Clock::now();
    存档写入器::单例().等待();  // what quitting waits for
    state.counters["last_write_wait_ms"] = ms_since(t);
    存档写入器::单例().后台(false);

    state.counters["longest_frame_ms"] = longest;
    state.counters["ordinary_frame_ms"] = median(ordinary);
    state.counters["year_press_frame_ms"] = median(year_presses);
    state.counters["longest_year_press_frame_ms"] =
        year_presses.empty() ? 0 : *std::max_element(year_presses.begin(), year_presses.end());
    state.counters["fsync_ms"] = one_fsync_ms();
  }
}
BENCHMARK(BM_SlowDiskYearFrames)
    ->ArgNames({"years", "background"})
    ->Args({40, 1})
    ->Args({10, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
