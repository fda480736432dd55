#pragma once
// The seam between the app and the game: the game builds its first scene here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ads/provider.hpp"

namespace engine {
class Node;
class Scene;
}

struct StartOptions {
    std::optional<uint64_t> seed;  // --seed N; without it the game is unseeded
    std::filesystem::path assets_root;
    bool headless = false;   // script mode: rewarded videos wait for `ad ok|skip|fail`
    bool debug_log = false;  // --debug-log: the developers' log lines on stderr
    // Set when the game can't run on this data dir: the start-up screen only says why (title, text).
    std::string cannot_run_title, cannot_run_text;
    // The digests of the tables and templates the build checked (framework/checked_assets.hpp): those
    // exact files start without being checked again. Empty: everything is checked.
    std::string checked_assets;
};

// Builds the start-up scene under scene.root() (app/start_scene.cpp: the game's start-up panel).
void build_start_scene(engine::Scene& scene, const StartOptions& options);

// The game's root "运行游戏" under 画布 (the scene root), the folders wired (app/wiring.hpp): the four
// layers, the rewarded-video glue with its provider (null: the desktop provider) and the start-up
// panel (its component is 根.get<运行游戏>()).
engine::Node& 构建启动场景(engine::Node& 画布, std::shared_ptr<ads::RewardVideoProvider> 提供者 = nullptr);

// --check-data: loads and checks the tables, then parses, instantiates and draws every template and
// looks up the node names the screens need; prints both verdicts and returns the exit status (0 only
// when all is sound). With record (--record-checked FILE), a sound check writes there the digests of
// every file it checked (StartOptions::checked_assets reads them). Implemented in app/hooks.cpp.
int check_data(const std::filesystem::path& assets_root, const std::filesystem::path& record = {});
