#pragma once
// 声音: what the screens tell the music and the sounds of. The music folder plugs itself in
// (app/wiring.cpp); unplugged, or with no sound this run, every call does nothing, so the screens
// call freely and a life plays the same, word for word, with sound or without.
#include <cstdint>

// A sound for something that happened.
enum class 声响 : uint8_t { 按下, 一年, 突破, 收获, 命中, 落空, 倒下, 胜利, 战败, 提示, 成就 };

// Where the life is, for the music: the home screen, the current place (its kind is the music's
// to find from the slot), a battle, a breakthrough (one phrase, then the place again), the end.
enum class 场合 : uint8_t { 首页, 地点, 战斗, 突破, 终局 };

struct 声音去处 {
    void (*响)(声响) = nullptr;
    void (*到)(场合) = nullptr;
    void (*音量)(int32_t 音乐, int32_t 音效, bool 静音) = nullptr;
};
inline 声音去处 声音接线;

inline void 发声(声响 s) {
    if (声音接线.响) 声音接线.响(s);
}
inline void 来到(场合 c) {
    if (声音接线.到) 声音接线.到(c);
}
inline void 设音量(int32_t 音乐, int32_t 音效, bool 静音) {
    if (声音接线.音量) 声音接线.音量(音乐, 音效, 静音);
}
