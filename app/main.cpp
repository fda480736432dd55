// xianlu: the command line and the choice of front end.
#include <unistd.h>

#include <fmt/format.h>

#include "app/texts.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>

#include "screens/summary.hpp"
#include "app/measured_script.hpp"
#include "app/start_scene.hpp"
#include "engine/audio.hpp"
#include "engine/dir_lock.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "framework/about.hpp"
#include "framework/settings.hpp"
#include "framework/text_mode_words.hpp"
#include "framework/version.hpp"
#include "music/director.hpp"
#include "save/save_writer.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;

namespace {
fs::path exe_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : p.parent_path();
}

// The assets installed beside the binary, then the shared data folder, then the source tree.
fs::path default_assets() {
    fs::path dir = exe_dir();
    for (fs::path candidate : {dir / "assets", dir / ".." / "share" / "xianlu" / "assets"})
        if (fs::is_directory(candidate)) return fs::weakly_canonical(candidate);
    return XIANLU_SOURCE_ASSETS;
}
// The third-party notices the build writes beside the binary, or where the package installs them.
fs::path notices_file() {
    const fs::path dir = exe_dir();
    std::error_code ec;
    for (fs::path p : {dir / "third-party.txt", dir / ".." / "share" / "doc" / "xianlu" / "third-party.txt"})
        if (fs::is_regular_file(p, ec)) return p;
    return dir / "third-party.txt";
}
// The icon beside the sources (packaging/), or where the package installs it.
fs::path window_icon(const fs::path& assets_root) {
    std::error_code ec;
    for (fs::path p : {assets_root / "../packaging/io.github.xianlu.Xianlu.svg",
                       assets_root / "../../icons/hicolor/scalable/apps/io.github.xianlu.Xianlu.svg"})
        if (fs::is_regular_file(p, ec)) return p;
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"仙路: the life of a cultivator, one year at a time"};
    app.set_version_flag("--version", std::string("xianlu ") + 游戏版本(), "print the version and exit");
    bool text = false, headless = false, strict = false, check = false;
    std::string script, data_dir, assets, font, size = "540x1080";
    std::optional<uint64_t> seed;
    app.add_flag("--text", text, "play in the terminal");
    app.add_flag("--headless", headless, "no window; run --script");
    app.add_option("--script", script, "automation commands from FILE (- = stdin)");
    app.add_option("--data-dir", data_dir, "persistent data directory");
    app.add_option("--assets", assets, "assets folder");
    app.add_flag("--check-data", check, "load and check the data tables, then exit");
    std::string record_checked;
    app.add_option("--record-checked", record_checked,
                   "with --check-data: write the digests of the files that passed to FILE");
    app.add_option("--seed", seed, "seed of the random source");
    app.add_flag("--strict", strict, "any contained error ends the run with status 1");
    bool sound = false;
    app.add_flag("--sound", sound,
                 "music and sounds in text and script modes too (the window has them always)");
    app.add_option("--font", font, "font file to use");
    bool debug_log = false;
    app.add_flag("--debug-log", debug_log, "developers' log lines (the rewarded videos') on stderr");
    app.add_option("--size", size, "window size WxH in pixels")->check([](const std::string& v) {
        return std::regex_match(v, std::regex("[0-9]{2,5}x[0-9]{2,5}"))
                   ? std::string()
                   : std::string("expected WxH, e.g. 540x1080");
    });
    // For the benchmarks (docs/automation.md): the window ends after the first frame that shows the
    // home screen; script frames drawn as the window draws them, and their times.
    bool first_frame = false, draw = false, then_window = false;
    std::string frame_times;
    app.add_flag("--first-frame", first_frame,
                 "window: quit after the first frame that shows the home screen")
        ->group("Benchmarks");
    app.add_flag("--draw", draw, "script: draw every frame with the software renderer at --size")
        ->group("Benchmarks");
    app.add_option("--frame-times", frame_times,
                   "script: write each frame's wall time in ms to FILE, one a line")
        ->group("Benchmarks");
    app.add_flag("--then-window", then_window, "script: then the window, on the screen the script left")
        ->group("Benchmarks");
    CLI11_PARSE(app, argc, argv);

    fs::path assets_root = assets.empty() ? default_assets() : fs::path(assets);
    if (check) return check_data(assets_root, record_checked);
    if ((headless || then_window) && script.empty()) {
        std::cerr << (headless ? "--headless" : "--then-window") << " needs --script FILE (or - for stdin)\n";
        return 2;
    }
    if (!script.empty()) headless = true;

    float w = std::stof(size.substr(0, size.find('x'))), h = std::stof(size.substr(size.find('x') + 1));
    bool window = !headless && !text && (engine::display_present() || first_frame);

    // One copy of the game per data dir: a second one would save over the first one's life. It says
    // so and leaves every file as it is.
    fs::path data = data_dir;
    StartOptions start;
    start.seed = seed;
    start.assets_root = assets_root;
    关于::设通知文件(notices_file());
    start.headless = headless;
    start.debug_log = debug_log;
    std::optional<engine::DirectoryLock> lock;
    try {
        // Without a home the default is a folder of the temp dir, refused when it is not this user's.
        if (data.empty()) data = engine::default_data_dir();
        lock.emplace(data);
        if (!lock->held()) {
            start.cannot_run_title = std::string(程序文本::游戏已经打开);
            start.cannot_run_text = fmt::format(程序文本::数据目录被占用, "dir"_a = data.string());
        }
    } catch (const std::exception& e) {
        start.cannot_run_title = std::string(程序文本::无法打开数据目录);
        start.cannot_run_text = e.what();
    }
    const bool can_run = start.cannot_run_title.empty();
    if (!can_run && !window) {
        std::cerr << "error: " << start.cannot_run_title << "：" << start.cannot_run_text << "\n";
        return 1;
    }

    // Saves are written in the background so that no frame waits on the disk (where there are threads);
    // the last one is waited for before the game ends (the window already closed), and a failure
    // there is still told. The browser asks for the same when its page is hidden or closed.
    存档写入器::单例().后台(true);
    engine::set_before_leaving([] {
        存档写入器::单例().等待(false);
        engine::persist_files();
    });
    struct WaitForTheLastSave {
        ~WaitForTheLastSave() {
            engine::before_leaving();
            if (const 存档状况 s = 存档写入器::单例().状况(); s.落后)
                std::cerr << "error: the last save failed: " << s.原因 << "\n";
        }
    } wait_for_the_last_save;

    try {
        // The window tells why the game can't run; a data dir that can't be made gives it none to read.
        const fs::path platform_dir = can_run || lock ? data : fs::temp_directory_path();
        auto platform = std::make_unique<engine::DesktopPlatform>(
            engine::DesktopPlatform::Options{.data_dir = platform_dir,
                                             .open_links = window,
                                             .print_messages = !window,
                                             .print_toasts = headless,
                                             .player_folders = data_dir.empty() && can_run});
        // Like the saves: no frame waits on the disk for a preference; changes are gathered into one
        // write a second at most, and the last one is written when the game ends.
        platform->preferences().write_later(1.0, true);
        engine::Scene scene(
            engine::SceneOptions{
                .assets_root = assets_root, .strict = strict, .window_size = {w, h}, .font_file = font},
            std::move(platform));
        if (!font.empty() && !scene.fonts().available()) {
            std::cerr << "cannot open the font " << font << "\n";
            return 2;
        }
        // Over SSH a terminal's sound would play on the host: text and script modes only when asked.
        // A script's frames outrun real time, so its sound follows the frames (engine/audio.hpp).
        if (window || sound)
            engine::audio().allow(headless ? engine::AudioMode::clocked : engine::AudioMode::live);
        乐师::开始(seed, scene.platform().preferences(), debug_log);
        struct StopTheMusic {
            ~StopTheMusic() { 乐师::停止(); }
        } stop_the_music;
        build_start_scene(scene, start);
        if (first_frame) quit_once_home_shown(scene);
        if (headless) {
            register_scroll_verb();
            此生面板::注册脚本动词();
            const int status = [&] {
                MeasuredDriver driver(scene, std::cout, draw, frame_times);
                if (script == "-") return driver.run_script(std::cin, strict);
                // A folder opens as a stream that reads nothing: it would pass for an empty script.
                std::error_code ec;
                std::ifstream in;
                if (!fs::is_directory(script, ec)) in.open(script);
                if (!in.is_open()) {
                    std::cerr << "cannot read the script " << script
                              << (fs::is_directory(script, ec) ? ": it is a folder" : "") << "\n";
                    return 2;
                }
                return driver.run_script(in, strict);
            }();
            // The idle benchmark: the window is left on a screen the script reached.
            if (!then_window || status != 0) return status;
            return engine::run_window(scene, {w, h}, std::string(程序文本::窗口标题));
        }
        if (window) {
            try {
                // --first-frame: at most 10 s of frames, should the home screen never come.
                // Without --size the window is the player's: fitted to the screen the first time, then
                // where they left it. The benchmark's window keeps its fixed size.
                const bool players = !first_frame && app.get_option("--size")->count() == 0;
                engine::WindowOptions options{.size = {w, h},
                                              .title = std::string(程序文本::窗口标题),
                                              .max_frames = first_frame ? 600 : 0};
                if (players) {
                    options.place_key = "窗口";
                    options.fullscreen_key = std::string(全屏键);
                    options.fit_display = true;
                }
                options.icon = window_icon(assets_root);
                return engine::run_window(scene, options);
            } catch (const engine::NoDisplay& e) {
                std::cerr << "no window (" << e.what() << "); playing in text mode\n";
            }
        }
        engine::StandardTextInput lines;
        return engine::run_text_mode(scene, lines, std::cout, 文字模式用语());
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
