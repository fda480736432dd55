#pragma once
// The player's own folders as the desktop names them (xdg-user-dirs): where a saved picture or an
// exported file goes, so the player finds it without looking into hidden folders.
#include <filesystem>
#include <string_view>

namespace engine {
// The folder of kind ("PICTURES", "DOCUMENTS", "DOWNLOAD"…): $XDG_<KIND>_DIR, else that line of
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs) when the folder exists, else the home
// folder; empty with no home at all (the caller picks its own fallback).
std::filesystem::path user_dir(std::string_view kind);
}  // namespace engine
