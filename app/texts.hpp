#pragma once
// Texts of app/ that the player reads: why the game cannot run, and the verdict of --check-templates.
// A sentence with parts is a template whose {name} places are filled by fmt's named arguments
// ("name"_a = …); the names are ASCII, as fmt reads them.
#include <string_view>

namespace 程序文本 {

inline constexpr std::string_view 游戏已经打开 = "游戏已经打开";
inline constexpr std::string_view 数据目录被占用 = "另一个仙路正在使用这个数据目录：{dir}\n请先关闭那一个。";
inline constexpr std::string_view 另一标签页 = "仙路已经在这个浏览器的另一个标签页里打开。\n请先关闭那一个。";
inline constexpr std::string_view 无法打开数据目录 = "无法打开数据目录";
inline constexpr std::string_view 窗口标题 = "仙路";
inline constexpr std::string_view 模板完好 = "界面模板完好（资源目录 {dir}）：{count} 个\n";
inline constexpr std::string_view 模板有问题 = "界面模板有 {count} 处问题（资源目录 {dir}）：\n";

}  // namespace 程序文本
