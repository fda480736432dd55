#pragma once
// 设置: the player's choices of pace and look, kept in the preference store under one key each. Every
// default is the game as it plays without them.
#include <array>

#include "framework/texts.hpp"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    bool 读屏模式 = false;      // the page of text in place of the picture, where there is one (the browser)
    bool 合并无事之年 = false;  // a run of quiet years reads as one line of the log
    int32_t 音乐 = 60;          // volumes 0–100
    int32_t 音效 = 80;
    bool 静音 = false;
    bool 震动 = true;  // a buzz on a breakthrough, a victory and a defeat, where the device has one

    bool operator==(const 设置&) const = default;
};

inline constexpr std::array<std::string_view, 3> 字号选项{"标准", "大", "特大"};
inline constexpr std::array<int32_t, 4> 自动速度选项{1, 2, 4, 8};
inline constexpr std::array<std::string_view, 2> 战斗节奏选项{"标准", "慢"};
inline constexpr std::array<std::string_view, 2> 主题选项{"墨", "纸"};
inline constexpr std::array<bool, 2> 开关选项{false, true};  // stored as "0" and "1"
// The volume buttons in the panel; the file keeps any whole number 0–100.
struct 音量选项表 {
    std::array<int32_t, 5> 档{0, 40, 60, 80, 100};
    constexpr auto begin() const { return 档.begin(); }
    constexpr auto end() const { return 档.end(); }
    constexpr bool 可取(int32_t v) const { return v >= 0 && v <= 100; }
};
inline constexpr 音量选项表 音量选项{};

// The window reads this one itself, before the game's code runs.
inline constexpr std::string_view 全屏键 = "全屏";

// Every setting, one line each: its key in the store (and in the panel's option names "键_值"), its
// field and its choices in the panel's order. Reading, writing and the panel all walk this list, so
// a new setting is a field above, a line here and its row in the panel's template.
template <class V, class S>
void 设置字段(V&& v, S& s) {
    v("字号", s.字号, 字号选项);
    v("自动速度", s.自动速度, 自动速度选项);
    v("战斗节奏", s.战斗节奏, 战斗节奏选项);
    v("减少动画", s.减少动画, 开关选项);
    v("主题", s.主题, 主题选项);
    v(全屏键, s.全屏, 开关选项);
    v("读屏模式", s.读屏模式, 开关选项);
    v("合并无事之年", s.合并无事之年, 开关选项);
    v("震动", s.震动, 开关选项);
    v("音乐", s.音乐, 音量选项);
    v("音效", s.音效, 音量选项);
    v("静音", s.静音, 开关选项);
}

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

// Every option as the panel names it, "键_值" ("字号_大", "全屏_1"), setting by setting.
std::vector<std::string> 设置选项名称();
// The option of setting 键 that 值 holds ("字号_标准"); empty when 键 is no setting.
std::string 选中选项(const 设置& 值, std::string_view 键);
// 值 with option 名称 ("键_值") taken; false (值 unchanged) when 名称 is no option.
bool 选用选项(设置& 值, std::string_view 名称);

// The factor text of the log, the feed and the cards is scaled by.
float 字号倍数(std::string_view 字号);

// What the player is told when the file fell back to the defaults.
inline constexpr std::string_view 设置损坏提示 = 框架文本::设置已损坏;
