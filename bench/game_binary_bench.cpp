// The rows measured on the game binary itself, as a player meets it: start-up to the drawn home
// screen and its peak memory (beside the bare SDL2 peer, same driver), the peak memory of a long
// life drawn with its log scrolled end to end, the idle window under Xvfb, a 10,000-year scripted
// life, and the frames of every path that reads or writes the save on a slow disk. Each writes
// its script, output and proofs to the results folder (XIANLU_BENCH_OUT).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/child_process.hpp"
#include "bench/life_world.hpp"
#include "engine/fonts.hpp"
#include "save/save_writer.hpp"
#include "tests/support/scripts.hpp"

namespace fs = std::filesystem;
using bench::ChildOptions;
using bench::ChildRun;
using bench::run_child;

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const std::pair<std::string, std::string> offscreen{"SDL_VIDEODRIVER", "offscreen"};

// From the home screen to the first year of a new life in slot 0 (the choices are the first ones).
const std::string new_life = std::string(打开存档面板) + 从存档面板新生;

// One year as a player who avoids fights would play it: the year, staying on earth when the
// highest realm offers ascension (the panel would cover the page and end the life), then the
// answer that does not fight, a battle the year forced fought on, a life extension or revival paid
// by a watched video.
// A line that finds nothing to press does nothing (`tap?`); an `ad ok` with no video asked for is
// an error line of the script, not of the game, so these runs are not --strict and the game's own
// contained errors are checked on stderr instead.
const char* const one_year = R"(tap? 下一年
frames 3
tap? 留在人间
tap? 忍气吞声
tap? 无视
tap? 躲远点
tap? 放弃
tap? 拒绝
tap? 攻击
frames 30
tap? 广告延寿
ad ok
tap? 广告复活
ad ok
frames 2
)";

std::string life_script(int years) {
    std::string s = new_life;
    // A fight can take a year's lines without ending the year: a tenth more lines than years.
    for (int i = 0; i < years + years / 10; ++i) s += one_year;
    // Then no new year: whatever the last one started (a battle, a question) is seen to its end,
    // so that the page is on top again.
    const std::string no_new_year = std::string(one_year).substr(std::string(one_year).find("tap? 留在人间"));
    for (int i = 0; i < 50; ++i) s += no_new_year;
    return s;
}

fs::path write_script(const std::string& name, const std::string& text) {
    const fs::path p = bench::results_dir() / name;
    std::ofstream(p) << text;
    return p;
}

// Errors the game itself contained (logged as "error: <where>: …" on stderr); the script's own
// "error: line N" lines go to stdout.
std::string game_errors(const fs::path& out) {
    std::string all = bench::read_text(fs::path(out) += ".err"), found;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("error:", 0) == 0 && found.size() < 400) found += line + "; ";
    return found;
}

int log_years(const fs::path& out) {
    const std::string text = bench::read_text(out);
    static const std::regex line(R"((^|\n)\d+岁：)");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

// The last frame the offscreen driver saved (SDL_VIDEO_OFFSCREEN_SAVE_FRAMES), as a PNG.
int keep_last_frame(const fs::path& frames_dir, const fs::path& png) {
    std::vector<fs::path> bmps;
    for (const auto& e : fs::directory_iterator(frames_dir))
        if (e.path().extension() == ".bmp") bmps.push_back(e.path());
    std::sort(bmps.begin(), bmps.end());
    if (bmps.empty()) return 0;
    if (SDL_Surface* s = SDL_LoadBMP(bmps.back().c_str())) {
        IMG_SavePNG(s, png.c_str());
        SDL_FreeSurface(s);
    }
    return static_cast<int>(bmps.size());
}

// Start-up to the first frame that shows the home screen, drawn in the window (offscreen driver,
// software renderer), against the bare program; both alternately, with each one's peak memory.
// A last run saves the frames the window presented: the last is the home screen (startup-home.png).
void BM_StartupToHomeScreen(benchmark::State& state) {
    const fs::path data = bench::fresh_data_dir("startup");
    const ChildOptions game{.argv = {bench::game_binary(), "--first-frame", "--data-dir", data.string()},
                            .env = {offscreen}};
    const ChildOptions peer{.argv = {bench::bare_sdl_binary(), engine::Fonts::find_cjk_font()},
                            .env = {offscreen}};
    std::vector<double> game_ms, peer_ms, game_mib, peer_mib;
    for (auto _ : state) {
        const ChildRun g = run_child(game), p = run_child(peer);
        if (!g.ok || !p.ok) {
            state.SkipWithError(g.ok ? "the bare SDL2 program failed"
                                     : "the game never showed its home screen (--first-frame)");
            return;
        }
        game_ms.push_back(g.wall_ms);
        peer_ms.push_back(p.wall_ms);
        game_mib.push_back(g.peak_mib);
        peer_mib.push_back(p.peak_mib);
        state.SetIterationTime(g.wall_ms / 1000);
    }
    const fs::path frames = bench::results_dir() / "startup-frames";
    fs::remove_all(frames);
    fs::create_directories(frames);
    ChildOptions proof = game;
    proof.env.push_back({"SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1"});
    proof.cwd = frames;
    run_child(proof);
    state.counters["frames_drawn"] = keep_last_frame(frames, bench::results_dir() / "startup-home.png");
    state.counters["game_ms"] = median(game_ms);
    state.counters["bare_sdl_ms"] = median(peer_ms);
    state.counters["game_peak_mib"] = median(game_mib);
    state.counters["bare_sdl_peak_mib"] = median(peer_mib);
}
BENCHMARK(BM_StartupToHomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The bare program's peak memory: the anchor of the memory rows.
double bare_peak_mib() {
    std::vector<double> v;
    for (int i = 0; i < 3; ++i)
        v.push_back(run_child({.argv = {bench::bare_sdl_binary(), engine::Fonts::find_cjk_font()},
                               .env = {offscreen}})
                        .peak_mib);
    return median(v);
}

// A 3,000-year life in the game binary, every frame drawn (--draw), then its log scrolled from
// the newest line to the first, a step of a third of the view at a time: the peak RSS of the game.
void BM_DrawnLifePeakMemory(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    // The lines are listed before the scrolling: scrolled up, the list's own node is off the view.
    std::string script = life_script(years) + "texts 日志列表\n";
    const int steps = years / 4;  // the log view shows about twelve lines
    for (int i = 0; i <= steps; ++i)
        script += fmt::format("scroll 日志 {:.5f}\n", static_cast<double>(i) / steps);
    const fs::path file = write_script("drawn-life.txt", script),
                   out = bench::results_dir() / "drawn-life.out";
    for (auto _ : state) {
        const ChildRun r =
            run_child({.argv = {bench::game_binary(), "--headless", "--seed", "1", "--draw", "--script",
                                file.string(), "--data-dir", bench::fresh_data_dir("drawn-life").string()},
                       .env = {offscreen},
                       .stdout_file = out,
                       .timeout_s = 1800});
        const std::string errors = game_errors(out);
        if ((!r.ok && !r.timed_out) || !errors.empty()) {
            state.SkipWithError(("the drawn life failed: " + errors).c_str());
            return;
        }
        // Stopped after half an hour, the peak so far is a lower bound (the table says so).
        state.SetIterationTime(r.wall_ms / 1000);
        state.counters["game_peak_mib"] = r.peak_mib;
        state.counters["stopped"] = r.timed_out ? 1 : 0;
        state.counters["years"] = r.timed_out ? 0 : log_years(out);
        state.counters["seconds"] = r.wall_ms / 1000;
    }
    state.counters["bare_sdl_peak_mib"] = bare_peak_mib();
}
BENCHMARK(BM_DrawnLifePeakMemory)->Arg(3000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The window left alone under Xvfb (DISPLAY set by tools/bench): CPU used over 10 s once it has
// started, against the bare program left idle the same way. `ready` tells when the start is over
// (the script that led to the screen has printed its last line); the 10 s begin 2 s after it.
// `slices`: the share of each reading's slice (about 50 ms), for the time between auto-advance's
// presses (their median).
// With music, the audio device is SDL's disk driver writing to /dev/null, so the music really plays
// on its callback thread; the share is then the main thread's (the frame loop), and `whole` gets the
// process's with the audio thread.
double idle_cpu_share(std::vector<std::string> argv, double& peak, const std::function<bool()>& ready = {},
                      std::vector<double>* slices = nullptr, bool music = false, double* whole = nullptr) {
    double first = -1, last = -1, from = -1, slice_cpu = -1, slice_s = 0, whole_first = -1;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, std::string>> env{{"SDL_VIDEODRIVER", ""}};
    if (music) env.insert(env.end(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
    const ChildRun r =
        run_child({.argv = std::move(argv),
                   .env = env,
                   .stdout_file = ready ? bench::results_dir() / "idle.out" : fs::path(),
                   .while_running = [&](pid_t pid) {
                       const double s =
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                       if (from < 0 && (!ready || ready())) from = s;
                       if (from < 0) return s < 120;  // a script that never ends
                       if (s >= from + 2 && first < 0) {
                           first = bench::proc_cpu_ms(pid, music);
                           whole_first = bench::proc_cpu_ms(pid);
                       }
                       if (first >= 0 && slices) {
                           const double cpu = bench::proc_cpu_ms(pid);
                           if (slice_cpu >= 0 && s > slice_s)
                               slices->push_back((cpu - slice_cpu) / ((s - slice_s) * 1000));
                           slice_cpu = cpu, slice_s = s;
                       }
                       if (s >= from + 12) {
                           last = bench::proc_cpu_ms(pid, music);
                           if (whole) *whole = (bench::proc_cpu_ms(pid) - whole_first) / 10'000.0;
                           return false;
                       }
                       return true;
                   }});
    peak = r.peak_mib;
    if (first < 0 || last < 0) return -1;
    return (last - first) / 10'000.0;
}

// The screens left idle, each reached by a script the game runs before it opens its window
// (--then-window); the script's last line, `buttons`, must list `proof` (a button of that screen).
struct IdleScreen {
    const char* name;
    const char* file;    // the script's, in the results folder
    std::string script;  // empty: the home screen as the game starts
    const char* proof;
    bool music = false;  // the music playing (the disk driver): the frame loop's share
};

// Years as the life rows answer them, but the old-age and death questions answered 结束吧.
std::string years_to_the_end(int blocks) {
    std::string year = one_year;
    year = year.substr(0, year.find("tap? 广告延寿")) + "tap? 结束吧\nframes 2\n";
    std::string s;
    for (int i = 0; i < blocks; ++i) s += year;
    return s;
}
std::string years(int blocks, const std::string& before_each = "") {
    std::string s;
    for (int i = 0; i < blocks; ++i) s += before_each + one_year;
    return s;
}

const std::vector<IdleScreen>& idle_screens() {
    static const std::vector<IdleScreen> screens{
        {"首页", "", "", ""},
        {"首页（乐声中）", "", "", "", true},
        {"往生录", "idle-past-lives.txt", "tap 往生录\nframes 10\n", "返回\t返回"},
        {"设置", "idle-settings.txt", "tap 设置\nframes 10\n", "关闭\t关闭"},
        {"存档面板", "idle-slots.txt", std::string(打开存档面板) + "frames 10\n", "存档0\t"},
        {"主页", "idle-main-page.txt", new_life + "frames 10\n", "主页操作按钮\t下一年"},
        // Auto-advance on at one year a second, from 24 (seven quiet years until a merchant at 31,
        // seed 1): the window between its presses, and at them.
        {"主页（自动）", "idle-auto.txt", new_life + years(24) + "auto on 1\n", "主页操作按钮\t"},
        {"人物", "idle-characters.txt", new_life + "tap 人物\nframes 10\n", "角色_0\t关闭"},
        {"财富", "idle-wealth.txt", new_life + "tap 财富\nframes 10\n", "财富_0\t关闭"},
        {"坐骑", "idle-mounts.txt", new_life + "tap 坐骑\nframes 10\n", "坐骑_0\t关闭"},
        // The first merchant of the life (the later years go on under the open panel).
        {"商店", "idle-shop.txt", new_life + years(60, "tap? 看看货\n") + "tap? 看看货\nframes 10\n",
         "商品_0\t关闭"},
        {"地图", "idle-map.txt", new_life + years(15) + "tap 地图\nframes 10\n", "0\t返回"},
        // The village bully, fought: the battle waits for the first move.
        {"战斗", "idle-battle.txt", new_life + years(15) + "tap 奋起反抗\nframes 60\n", "3\t攻击"},
        {"此生", "idle-summary.txt", new_life + years_to_the_end(300) + "frames 10\n", "返回首页\t返回首页"},
    };
    return screens;
}

void BM_IdleWindow(benchmark::State& state, const IdleScreen& screen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError(
            "no X display: tools/bench runs this under Xvfb (tools/setup --bench installs it)");
        return;
    }
    // The bare program once for every screen of the run.
    static double bare = -2;
    const fs::path data = bench::fresh_data_dir("idle");
    std::vector<std::string> argv{bench::game_binary(), "--data-dir", data.string(), "--seed", "1"};
    std::function<bool()> ready;
    const fs::path out = bench::results_dir() / "idle.out";
    if (!screen.script.empty()) {
        const fs::path file = write_script(screen.file, screen.script + "buttons\n");
        argv.insert(argv.end(), {"--script", file.string(), "--then-window"});
        ready = [&] { return bench::read_text(out).find(screen.proof) != std::string::npos; };
    }
    // Auto-advance presses a year a second: its row is the time between the presses.
    const bool presses = std::string(screen.name).find("自动") != std::string::npos;
    for (auto _ : state) {
        double peak = 0;
        std::vector<double> slices;
        double whole = -1;
        const double game =
            idle_cpu_share(argv, peak, ready, presses ? &slices : nullptr, screen.music, &whole);
        if (bare == -2)
            bare = idle_cpu_share({bench::bare_sdl_binary(), engine::Fonts::find_cjk_font(), "60"}, peak);
        if (game < 0 || bare < 0) {
            state.SkipWithError(ready && !ready()
                                    ? "the script did not reach the screen (see results/idle.out)"
                                    : "an idle program ended before the 12 s were over");
            return;
        }
        state.counters["game_core_percent"] = game * 100;
        state.counters["bare_sdl_core_percent"] = bare * 100;
        if (presses) state.counters["between_presses_core_percent"] = median(slices) * 100;
        if (screen.music) state.counters["with_audio_thread_core_percent"] = whole * 100;
        state.SetIterationTime(12);
    }
}

[[maybe_unused]] const bool idle_registered = [] {
    for (const IdleScreen& s : idle_screens())
        benchmark::RegisterBenchmark(fmt::format("BM_IdleWindow/{}", s.name).c_str(), BM_IdleWindow, s)
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    return true;
}();

// The anchor of the scripted life: as many year steps of a new life called directly, each with the
// frames it needs (not drawn), saved in the background as the game saves. Seconds, and the CPU time
// they took (cpu_s). Both runs of the row save to a folder in memory: on a busy shared disk the
// writer's fsyncs (a save and a story line a year) took a minute and made the row a measure of the
// disk, which the save rows measure.
double process_cpu_s() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// bench/slow_disk/slow_fsync.cpp as built beside the benchmark, and the delay it is given.
std::string slow_fsync_shim() {
    return std::string(XIANLU_BUILD_DIR) + "/bench/libslow_fsync.so";
}
long slow_fsync_ms() {
    const char* text = std::getenv("XIANLU_SLOW_FSYNC_MS");
    return text ? std::strtol(text, nullptr, 10) : 200L;
}

double direct_year_steps_s(int years, double& cpu_s) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = process_cpu_s();
    const fs::path data = bench::fresh_memory_dir("direct-life");
    {
        // A new life as the script's starts: the first realm, age 0, nobody else, empty bags.
        后期人生 w(1, false, true, data);
        存档写入器::单例().后台(true);
        for (int i = 0; i < years; ++i) {
            w.页->进行下一年();
            w.d.frames(2);
            w.离开战斗();
        }
        存档写入器::单例().等待();
        存档写入器::单例().后台(false);
    }
    cpu_s = process_cpu_s() - cpu_start;
    std::error_code gone;
    fs::remove_all(data, gone);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 10,000-year life in script mode (not drawn), against 10,000 year steps called directly in the
// same run. The script is stopped at ten times the anchor (at least a minute): the row has failed
// by then, and the figure is a lower bound.
void BM_ScriptedLife(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const fs::path file = write_script("scripted-life.txt", life_script(years) + "texts 日志列表\n");
    const fs::path out = bench::results_dir() / "scripted-life.out";
    for (auto _ : state) {
        const fs::path data = bench::fresh_memory_dir("scripted-life");
        double direct_cpu = 0;
        const double direct = direct_year_steps_s(years, direct_cpu);
        state.counters["direct_s"] = direct;
        state.counters["direct_cpu_s"] = direct_cpu;
        const ChildRun r = run_child({.argv = {bench::game_binary(), "--headless", "--seed", "2", "--script",
                                               file.string(), "--data-dir", data.string()},
                                      .env = {offscreen},
                                      .stdout_file = out,
                                      .timeout_s = std::max(60.0, 10 * direct)});
        std::error_code gone;
        fs::remove_all(data, gone);
        fs::remove(data.parent_path(), gone);  // the run's folder in memory, once empty
        state.SetIterationTime(r.wall_ms / 1000);
        state.counters["seconds"] = r.wall_ms / 1000;
        state.counters["cpu_s"] = r.cpu_ms / 1000;
        state.counters["peak_mib"] = r.peak_mib;
        state.counters["stopped"] = r.timed_out ? 1 : 0;
        const std::string errors = game_errors(out);
        if (!r.timed_out && (!r.ok || !errors.empty())) {
            state.SkipWithError(("the scripted life failed: " + errors).c_str());
            return;
        }
        state.counters["years"] = r.timed_out ? 0 : log_years(out);

        // The same life on the real disk, every fsync made slow: the writer must keep up by merging,
        // so neither memory nor the wait at quitting grows with the years the disk is behind.
        if (!fs::exists(slow_fsync_shim())) {
            state.SkipWithError(("no slow-fsync shim at " + slow_fsync_shim()).c_str());
            return;
        }
        const fs::path disk = bench::fresh_data_dir("scripted-life-slow-disk"),
                       disk_out = bench::results_dir() / "scripted-life-slow-disk.out";
        const ChildRun d = run_child({.argv = {bench::game_binary(), "--headless", "--seed", "2", "--script",
                                               file.string(), "--data-dir", disk.string()},
                                      .env = {offscreen,
                                              {"LD_PRELOAD", slow_fsync_shim()},
                                              {"XIANLU_SLOW_FSYNC_MS", std::to_string(slow_fsync_ms())}},
                                      .stdout_file = disk_out,
                                      .timeout_s = std::max(60.0, 10 * direct)});
        fs::remove_all(disk, gone);
        state.counters["slow_disk_s"] = d.wall_ms / 1000;
        state.counters["slow_disk_peak_mib"] = d.peak_mib;
        state.counters["slow_disk_stopped"] = d.timed_out ? 1 : 0;
        state.counters["slow_disk_fsync_ms"] = slow_fsync_ms();
        const std::string disk_errors = game_errors(disk_out);
        if (!d.timed_out && (!d.ok || !disk_errors.empty())) {
            state.SkipWithError(("the scripted life on the slow disk failed: " + disk_errors).c_str());
            return;
        }
        state.counters["slow_disk_years"] = d.timed_out ? 0 : log_years(disk_out);
    }
}
BENCHMARK(BM_ScriptedLife)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Every path that reads or writes the save, in one run of the game binary with every frame drawn
// and timed (--frame-times): a new life and its years (the main page's save, each year's), back
// home, the slot panel opened (it reads the file, after the year's save still being written), a
// slot deleted, a slot unlocked by a video, and quitting. tools/bench runs it with
// bench/slow_disk/slow_fsync.cpp preloaded (every fsync slow). The frames of start-up (before the
// script's first line: a run with an empty script counts them) belong to the start-up row.

// One fsync of a small file beside the build, to show in the table how slow the disk was.
double one_fsync_ms() {
    const fs::path probe = fs::path(XIANLU_BUILD_DIR) / "bench-fsync-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    [[maybe_unused]] ssize_t n = ::write(fd, "x", 1);
    const auto t = std::chrono::steady_clock::now();
    ::fsync(fd);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    ::close(fd);
    fs::remove(probe);
    return ms;
}

struct Phase {
    const char* name;
    std::string script;
};

// The frames a script of taps, types, `frames N` and `ad` runs (each tap and type one frame).
int frames_of(const std::string& script) {
    int n = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tap ", 0) == 0 || line.rfind("type ", 0) == 0) ++n;
        if (line.rfind("frames ", 0) == 0) n += std::stoi(line.substr(7));
    }
    return n;
}

// The wall time from the first sight of `marker` in the run's output to the program's end
// (exit_wait_ms; negative when it never showed).
std::vector<double> timed_frames(const fs::path& script, const fs::path& data, const std::string& name,
                                 ChildRun& run, std::string& errors, const std::string& marker = {},
                                 double* exit_wait_ms = nullptr) {
    const fs::path out = bench::results_dir() / (name + ".out"),
                   times = bench::results_dir() / (name + ".ms");
    std::optional<std::chrono::steady_clock::time_point> seen;
    std::function<bool(pid_t)> watch;
    if (!marker.empty())
        watch = [&](pid_t) {
            if (!seen && bench::read_text(out).find(marker) != std::string::npos)
                seen = std::chrono::steady_clock::now();
            return true;
        };
    run = run_child({.argv = {bench::game_binary(), "--headless", "--seed", "3", "--draw", "--frame-times",
                              times.string(), "--script", script.string(), "--data-dir", data.string()},
                     .env = {offscreen},
                     .stdout_file = out,
                     .timeout_s = 600,
                     .while_running = watch});
    if (exit_wait_ms)
        *exit_wait_ms =
            seen ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *seen).count()
                 : -1;
    errors = game_errors(out);
    std::vector<double> frames;
    std::ifstream in(times);
    for (double ms; in >> ms;) frames.push_back(ms);
    return frames;
}

// The years of the long slot the save paths open: a life as long as the drawn life's.
constexpr int long_slot_years = 3000;

void BM_SaveFrames(benchmark::State& state) {
    // A slot with a long life is there before the run (made by the game in script mode, not timed):
    // opened, it reads a long story; then it is deleted, and slot 0 holds a new life.
    const std::vector<Phase> before = {
        {"a long slot opened",
         "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 踏上仙路\nframes 10\n"
         "tap 返回\nframes 3\n"},
        {"the long slot deleted",
         "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 删除存档\nframes 2\ntap 确定\nframes 3\n"
         "tap 返回\nframes 3\n"},
    };
    std::string life = new_life;
    for (int i = 0; i < 30; ++i) life += one_year;
    // Home straight after a year's press: its save is still being written when the slot panel reads.
    life += "tap? 下一年\ntap 返回\nframes 3\n";
    // Each phase after the life runs a known number of frames, so the tail of the frame list is theirs.
    // `buttons` runs no frame: its output marks the moment quitting begins.
    const std::vector<Phase> after = {
        {"slot panel opened", "tap 开始修仙\nframes 5\n"},
        {"a slot deleted", "tap 存档0\nframes 5\ntap 删除存档\nframes 2\ntap 确定\nframes 3\n"},
        {"a slot unlocked by a video", "tap 新游戏(广告解锁)\nframes 3\nad ok\nframes 5\n"},
        {"quitting", "tap 返回\nframes 3\nbuttons\ntap 退出游戏\n"},
    };
    std::string script;
    for (const auto& p : before) script += p.script;
    script += life;
    for (const auto& p : after) script += p.script;
    const fs::path file = write_script("save-frames.txt", script),
                   empty = write_script("save-frames-start-up.txt", ""),
                   long_life = write_script("save-frames-long-slot.txt", life_script(long_slot_years));
    for (auto _ : state) {
        ChildRun run;
        std::string errors;
        const size_t start_up = timed_frames(empty, bench::fresh_data_dir("save-frames-start-up"),
                                             "save-frames-start-up", run, errors)
                                    .size();
        const fs::path data = bench::fresh_data_dir("save-frames");
        const fs::path long_out = bench::results_dir() / "save-frames-long-slot.out";
        const ChildRun grown =
            run_child({.argv = {bench::game_binary(), "--headless", "--seed", "3", "--script",
                                long_life.string(), "--data-dir", data.string()},
                       .env = {offscreen},
                       .stdout_file = long_out,
                       .timeout_s = 600});
        if (!grown.ok || !game_errors(long_out).empty() || !fs::exists(data / "cd" / "cd.txt")) {
            state.SkipWithError(("the long slot was not made: " + game_errors(long_out)).c_str());
            return;
        }
        double exit_wait_ms = -1;
        const std::vector<double> frames =
            timed_frames(file, data, "save-frames", run, errors, "退出游戏", &exit_wait_ms);
        if (!run.ok || !errors.empty()) {
            state.SkipWithError(("the save paths failed: " + errors).c_str());
            return;
        }
        // Phases: start-up, each of `before` from there, the life, then each of `after` from the end.
        std::vector<std::pair<std::string, std::pair<size_t, size_t>>> phases;
        size_t end = frames.size();
        for (auto it = after.rbegin(); it != after.rend(); ++it) {
            const size_t n = std::min(end, static_cast<size_t>(frames_of(it->script)));
            phases.insert(phases.begin(), {it->name, {end - n, end}});
            end -= n;
        }
        size_t from = std::min(start_up, end);
        std::vector<std::pair<std::string, std::pair<size_t, size_t>>> first;
        for (const auto& p : before) {
            const size_t n = std::min(end - from, static_cast<size_t>(frames_of(p.script)));
            first.push_back({p.name, {from, from + n}});
            from += n;
        }
        phases.insert(phases.begin(), {"a new life and 30 years", {from, end}});
        phases.insert(phases.begin(), first.begin(), first.end());
        double longest = 0;
        std::string where;
        for (const auto& [name, range] : phases) {
            const auto [from, to] = range;
            const double worst = from < to ? *std::max_element(frames.begin() + static_cast<long>(from),
                                                               frames.begin() + static_cast<long>(to))
                                           : 0;
            where += fmt::format("{}{} {:.1f} ms", where.empty() ? "" : "; ", name, worst);
            longest = std::max(longest, worst);
        }
        const double start_up_longest =
            start_up
                ? *std::max_element(frames.begin(),
                                    frames.begin() + static_cast<long>(std::min(start_up, frames.size())))
                : 0;
        state.SetLabel(where);
        state.counters["longest_frame_ms"] = longest;
        state.counters["median_frame_ms"] = median(std::vector<double>(
            frames.begin() + static_cast<long>(std::min(start_up, frames.size())), frames.end()));
        state.counters["start_up_frames"] = static_cast<double>(start_up);
        state.counters["start_up_longest_frame_ms"] = start_up_longest;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["run_ms"] = run.wall_ms;
        state.counters["exit_wait_ms"] = exit_wait_ms;
        state.counters["long_slot_years"] = long_slot_years;
        state.SetIterationTime(longest / 1000);
    }
    state.counters["fsync_ms"] = one_fsync_ms();
}
BENCHMARK(BM_SaveFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
