// xianlu in the browser: the page (tools/web_page/) has mounted the saved files at /data and calls
// main with the flags of its address (?seed=N&strict=1 mirror --seed and --strict).
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/texts.hpp"
#include "engine/audio.hpp"
#include "music/director.hpp"
#include "app/start_scene.hpp"
#include "engine/frontends.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/web.hpp"
#include "framework/about.hpp"
#include "framework/text_mode_words.hpp"
#include "save/save_file.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

// The digests of the tables and templates tools/web checked (build/wasm/checked_assets.cpp).
extern const char* const xianlu_checked_assets;

int main(int argc, char** argv) {
    StartOptions start;
    start.assets_root = "/assets";
    关于::设通知文件("/third-party.txt");
    start.checked_assets = xianlu_checked_assets;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--strict") strict = true;
        if (arg == "--seed" && i + 1 < argc) start.seed = std::strtoull(argv[++i], nullptr, 10);
        // The page holds a web lock while a tab plays; a second tab of the same site is refused as a
        // second copy on the desktop is, touching nothing.
        if (arg == "--another-tab") {
            start.cannot_run_title = std::string(程序文本::游戏已经打开);
            start.cannot_run_text = std::string(程序文本::另一标签页);
        }
    }
    // No threads in the browser: the writer writes each save at its save point (engine::has_threads),
    // then this copies the files to the browser's storage. IndexedDB answers later: a refusal reaches
    // the player through the page.
    engine::set_persist_files([] { engine::flush_web_storage(); });
    engine::set_before_leaving([] {
        存档写入器::单例().等待(false);
        if (engine::Scene* s = engine::Scene::current_or_null()) s->platform().preferences().flush();
        engine::persist_files();
    });
    try {
        // Lives as long as the page: the browser's main loop never returns here.
        auto* scene = new engine::Scene(
            engine::SceneOptions{
                .assets_root = start.assets_root, .strict = strict, .font_file = XIANLU_WEB_FONT},
            std::make_unique<engine::WebPlatform>(fs::path("/data")));
        // A name may need a character the packed font lacks: the page then fetches the whole font.
        scene->fonts().on_missing([](char32_t) { engine::web_want_full_font(); });
        // Settings are gathered for a second, then written on the frame's thread (no threads here).
        scene->platform().preferences().write_later(1.0, false);
        // The page's audio starts at the first touch (engine/audio.hpp); the scene lives as long as the page.
        engine::audio().allow(engine::AudioMode::live);
        乐师::开始(start.seed, scene->platform().preferences());
        build_start_scene(*scene, start);
        // Text mode's screen, mirrored as HTML for a screen reader.
        engine::start_web_text_page(文字模式用语());
        return engine::run_window(
            *scene, engine::WindowOptions{.size = {540, 1080}, .title = std::string(程序文本::窗口标题)});
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
