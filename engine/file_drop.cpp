#include "engine/file_drop.hpp"

#include <system_error>
#include <utility>

#include "engine/file_read.hpp"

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
    PickedFile result;
    try {
        result.text = read_file_limited(file, true);
        if (!result.text) result.problem = "没有找到文件：" + file.string();
    } catch (const FileRefused& e) {
        result.problem = file.string() + (e.why == FileRefused::Why::not_regular ? " 不是普通文件" : " 太大");
    } catch (const std::system_error& e) {
        result.problem = file.string() + " 读不出来：" + e.code().message();
    }
    return result;
}

void file_dropped(const std::filesystem::path& file) {
    // A copy: the listener may replace itself.
    if (FileDropped listener = listener_slot()) listener(pick_file(file));
}
}  // namespace engine
