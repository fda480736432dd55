#pragma once
// A file the player drops onto the window: read as every file the game reads (a regular file, within
// the size limit) and handed to the listener the game set, on the game's thread.
#include <filesystem>
#include <functional>

#include "engine/platform.hpp"

namespace engine {
using FileDropped = std::function<void(PickedFile)>;
// Returns the listener it replaces; with none set a drop does nothing.
FileDropped set_file_dropped_listener(FileDropped listener);
// The window's event loop calls it with the dropped file's path.
void file_dropped(const std::filesystem::path& file);
// The file read for the game, or why not, in the player's words.
PickedFile pick_file(const std::filesystem::path& file);
}  // namespace engine
