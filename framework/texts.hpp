#pragma once
// Every text of framework/ that the player reads: the save's warnings and the question before
// leaving, the battle's odds, the about page, the storage and settings toasts. A sentence with parts is
// a template whose {name} places are filled by fmt's named arguments ("name"_a = …); the names are
// ASCII, as fmt reads them.
#include <string_view>

namespace 框架文本 {

// ---- The save that did not reach the disk ---------------------------------------------------------

inline constexpr std::string_view 存档无法写入 =
    "存档无法写入磁盘：{why}。本次运行中的进度不会保存，每次存档时会再试。";
inline constexpr std::string_view 存档失败 = "存档失败：{why}。这一年照常进行，下次存档时会再试。";
inline constexpr std::string_view 离开询问标题 = "最近的存档没有写入磁盘";
inline constexpr std::string_view 离开询问说明 =
    "{why}\n上次成功存档之后的进度不在磁盘上，关闭游戏后就会丢失。";
inline constexpr std::string_view 仍然离开 = "仍然离开";
inline constexpr std::string_view 留下 = "留下";
inline constexpr std::string_view 存储未保留 =
    "浏览器未允许长期保存，存档可能被清除；请在设置中导出存档留作备份";
inline constexpr std::string_view 设置已损坏 = "设置文件已损坏，已恢复默认设置";

// ---- A battle's odds ------------------------------------------------------------------------------

inline constexpr std::string_view 胜算约 = "胜算约{percent}%";
inline constexpr std::string_view 胜算估算中 = "胜算估算中";
inline constexpr std::string_view 对阵 = "敌{enemy}　我{me}";

// ---- The about page -------------------------------------------------------------------------------

inline constexpr std::string_view 版本 = "仙路　版本 {version}";
inline constexpr std::string_view 许可 =
    "本游戏的代码与素材以 MIT 许可发布（见随附的 LICENSE）。\n"
    "所用的库与字体各有其许可，全文见随附的第三方声明（third-party.txt）。";
inline constexpr std::string_view 无第三方声明 = "未找到第三方声明文件。";
inline constexpr std::string_view 库许可行 = "{name}：{licence}";

}  // namespace 框架文本
