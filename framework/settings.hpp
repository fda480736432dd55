#pragma once
// 设置: the player's choices of pace and look, kept in the preference store under one key each. Every
// default is the game as it plays without them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

struct 设置 {
    std::string 字号 = "标准";      // "标准", "大", "特大": the log, feed and cards scale with it
    int32_t 自动速度 = 1;           // years a second of auto-advance: 1, 2, 4 or 8
    std::string 战斗节奏 = "标准";  // "标准", "慢": 慢 staggers the attack texts
    bool 减少动画 = false;          // flying texts become lines of the battle's list of actions
    std::string 主题 = "墨";        // "墨" the dark ink look, "纸" the light paper one
    bool 全屏 = false;
    bool 震动 = true;  // a buzz on a breakthrough, a victory and a defeat, where the device has one

    bool operator==(const 设置&) const = default;
};

inline constexpr std::array<std::string_view, 3> 字号选项{"标准", "大", "特大"};
inline constexpr std::array<int32_t, 4> 自动速度选项{1, 2, 4, 8};
inline constexpr std::array<std::string_view, 2> 战斗节奏选项{"标准", "慢"};
inline constexpr std::array<std::string_view, 2> 主题选项{"墨", "纸"};

// What the reader found: the settings, and whether anything had to fall back to its default.
struct 设置读取结果 {
    设置 值;
    bool 已恢复默认 = false;
};

// Reads the settings; a value that is not one of its choices (or a file that could not be read at
// all) gives its default, and the file is then rewritten with what was kept, so it reads clean next
// time. A failed rewrite is only logged: the game plays on with the defaults.
设置读取结果 读取设置(engine::Preferences& 存储);
// Writes every key (the store writes the file at once).
void 写入设置(engine::Preferences& 存储, const 设置& 值);

// The factor text of the log, the feed and the cards is scaled by.
float 字号倍数(std::string_view 字号);

// What the player is told when the file fell back to the defaults.
inline constexpr std::string_view 设置损坏提示 = "设置文件已损坏，已恢复默认设置";
