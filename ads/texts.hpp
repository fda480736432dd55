#pragma once
// Every text of ads/ that the player reads: the loading and reward toasts, and the desktop's stand-in
// video. A sentence with parts is a template whose {name} places are filled by fmt's named arguments
// ("name"_a = …); the names are ASCII, as fmt reads them.
#include <string_view>

namespace 广告文本 {

// ---- The toasts -----------------------------------------------------------------------------------

inline constexpr std::string_view 正在加载 = "正在加载广告视频,请稍等几秒";
inline constexpr std::string_view 加载失败 = "广告加载失败,请稍后再试";
inline constexpr std::string_view 请先加载 = "请先加载广告或等广告加载完成";
inline constexpr std::string_view 缓存完成 = "缓存视频广告完成";
inline constexpr std::string_view 奖励完成 = "奖励广告完成";
inline constexpr std::string_view 未播放完成 = "奖励广告未播放完成,无法获得奖励";
inline constexpr std::string_view 奖励失败 = "奖励广告失败";
inline constexpr std::string_view 奖励名称 = "金币";
inline constexpr std::string_view 无存档可解锁 = "解锁存档的奖励到了，却没有读入存档";

// ---- The desktop's stand-in video -----------------------------------------------------------------

inline constexpr std::string_view 视频标题 = "激励视频";
inline constexpr std::string_view 视频说明 =
    "这是桌面版的模拟广告视频。\n看完即可获得奖励，中途关闭则不发放。";
inline constexpr std::string_view 还剩秒数 = "还剩 {seconds} 秒";
inline constexpr std::string_view 播放中 = "播放中";
inline constexpr std::string_view 关闭 = "关闭";
inline constexpr std::string_view 奖励已发放 = "奖励已发放，可以关闭了";

}  // namespace 广告文本
