#pragma once
// 乐师: the game's music and sounds for the run. 开始 (app/main.cpp, app/web_main.cpp) puts a 乐坊 on
// the audio device, as the run allows (engine/audio.hpp), with the volumes of the settings, and
// plugs it into the screens' calls (framework/sound.hpp). Without it (the tests) or with no device,
// every call does nothing.
#include <cstdint>
#include <optional>

namespace engine {
class Preferences;
}
class 乐坊;

namespace 乐师 {
// With 记下 (--debug-log), each sound and mood is told on stderr with the scene's time
// ("sound: 一年 3.217"), for the check that finds them in what the device recorded.
void 开始(std::optional<uint64_t> 种子, engine::Preferences& 设置存储, bool 记下 = false);
void 停止();
// The one playing (null before 开始, or when no device opened): for tests that listen.
乐坊* 正在奏();
}  // namespace 乐师
