/*
 * Looks a desktop folder up in one source after another; the variable and the file's line both go
 * through one helper, whose empty path sends the search on.
 */
#include "engine/user_dirs.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {
// user-dirs.dirs writes "$HOME/…"; a value that is not absolute after that is no folder to use.
std::filesystem::path expanded(std::string v, const char* home) {
    // The size test keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.starts_with("$HOME")) {
        if (!home || !*home) return {};
        v = home + v.substr(5);
    }
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}
}  // namespace

std::filesystem::path user_dir(std::string_view kind) {
    const char* home = std::getenv("HOME");
    const std::string key = "XDG_" + std::string(kind) + "_DIR";
    // A folder named here is returned without checking that it exists, unlike one from the file
    // below.
    if (const char* v = std::getenv(key.c_str()); v && *v)
        if (auto p = expanded(v, home); !p.empty()) return p;
    std::filesystem::path config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        config = c;
    else if (home && *home)
        config = std::filesystem::path(home) / ".config";
    if (!config.empty()) {
        std::ifstream f(config / "user-dirs.dirs");
        for (std::string line; std::getline(f, line);) {
            if (!line.starts_with(key + "=")) continue;
            // With ec, a failed check reads as no folder instead of throwing, and the loop goes on
            // to later lines.
            std::error_code ec;
            if (auto p = expanded(line.substr(key.size() + 1), home);
                !p.empty() && std::filesystem::is_directory(p, ec))
                return p;
        }
    }
    if (home && *home) return home;
    return {};
}
}  // namespace engine
