// Start-up to the first drawn frame: the game binary (its first scene, window, first frame) beside
// a bare SDL2 program that opens a window, opens the same font and presents one frame. Both run
// under SDL's offscreen video driver, alternately, in the same run. Budget: ratio ≤ 3.
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fonts.hpp"

namespace {
double run_seconds(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string build = XIANLU_BUILD_DIR;
  std::string font = engine::Fonts::find_cjk_font();
  std::string data = (std::filesystem::temp_directory_path() / "xianlu-startup-bench").string();
  std::vector<std::string> game = {build + "/xianlu", "--first-frame", "--data-dir", data};
  std::vector<std::string> peer = {build + "/bench/bench_peer_bare_sdl", font};
  double game_total = 0, peer_total = 0;
  for (auto _ : state) {
    double g = run_seconds(game), p = run_seconds(peer);
    if (g < 0 || p < 0) {
      state.SkipWithError("a start-up program failed");
      break;
    }
    game_total += g;
    peer_total += p;
    state.SetIterationTime(g);
  }
  double n = static_cast<double>(state.iterations());
  if (n > 0 && peer_total > 0) {
    state.counters["game_ms"] = game_total / n * 1000;
    state.counters["bare_sdl_ms"] = peer_total / n * 1000;
    state.counters["ratio"] = game_total / peer_total;
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
