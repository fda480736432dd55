#include "engine/file_drop.hpp"

#include <utility>

namespace engine {
namespace {
FileDropped& listener_slot() {
    static FileDropped listener;
    return listener;
}
}  // namespace

FileDropped set_file_dropped_listener(FileDropped listener) {
    return std::exchange(listener_slot(), std::move(listener));
}

PickedFile pick_file(const std::filesystem::path& file) {
    // The player named this file: a link to it is the player's own choice.
    PickedFile result = read_picked_file(file, true);
    if (!result.text && result.problem.empty()) result.problem = "没有找到文件：" + file.string();
    return result;
}

void file_dropped(const std::filesystem::path& file) {
    // A copy: the listener may replace itself.
    if (FileDropped listener = listener_slot()) listener(pick_file(file));
}
}  // namespace engine
