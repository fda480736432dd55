/*
 * Supplies fixed wording as compile-time string views; nothing here runs or keeps state. Plain
 * entries can be shown as they are, while templates need a value for each named place, so renaming
 * a place means renaming the argument wherever that template is filled. Some entries are only
 * pieces of a longer text: separators, counted items and suffixes go into the wider templates, and
 * the row templates carry their own line ends so they can be strung together.
 */
#pragma once
// Texts of screens/ that the player reads: the settings' toasts and the export's question, the past
// lives' totals, the creation's lines, the name check, the story's title. A sentence with parts is a
// template whose {name} places are filled by fmt's named arguments ("name"_a = …); the names are ASCII,
// as fmt reads them.
#include <string_view>

namespace 页面文本 {

// ---- Settings -------------------------------------------------------------------------------------

inline constexpr std::string_view 设置未能保存 = "设置未能保存";
inline constexpr std::string_view 没有存档可导出 = "还没有存档可以导出";
inline constexpr std::string_view 导出文件名 = "仙路-存档.json";
inline constexpr std::string_view 存档已导出 = "存档已导出";
inline constexpr std::string_view 存档已导出到 = "存档已导出到 {path}";
// A suffix, not a sentence: the leading full-width semicolon lets it follow a finished message, so
// a notice "X" adds "；X".
inline constexpr std::string_view 另有提示 = "；{notice}";
inline constexpr std::string_view 打开文件夹 = "存档已导出到 {path}\n打开它所在的文件夹？";
inline constexpr std::string_view 导出失败 = "存档导出失败：{why}";
inline constexpr std::string_view 回首页再导入 = "请回到首页再导入存档";

// ---- The home page and start-up ------------------------------------------------------------------

inline constexpr std::string_view 尚未开放 = "更多玩法尚未开放，敬请期待";
inline constexpr std::string_view 暂无玩家群 = "暂未开放玩家群";
inline constexpr std::string_view 无法打开玩家群 = "无法打开玩家群链接";
inline constexpr std::string_view 无法创建存档目录 = "无法创建存档目录 {dir}（{why}）";
inline constexpr std::string_view 存档目录无法写入 = "存档目录 {dir} 无法写入（{why}）";
inline constexpr std::string_view 数据表有误 = "数据表有误，游戏无法开始";
inline constexpr std::string_view 模板有误 = "界面模板有误，游戏无法开始";
// Ends in a line break so that whatever is appended starts on its own line.
inline constexpr std::string_view 模板问题 = "界面模板有 {count} 处问题：\n";

// ---- Past lives -----------------------------------------------------------------------------------

inline constexpr std::string_view 往生总计 =
    "历经{lives}世　飞升{ascended}次\n最长寿：{longest}　最高境界：{highest}";
inline constexpr std::string_view 最长寿者 = "{name}（{age}岁）";
inline constexpr std::string_view 最高境界者 = "{realm}（{name}）";
inline constexpr std::string_view 无 = "无";
// An ideographic space, not an ASCII one; code that splits or searches the joined text must use
// the same character.
inline constexpr std::string_view 结局分隔 = "　";
// No unit and no space: outcome "飞升" with count 2 gives "飞升2", so neighbouring items need the
// separator to stay readable.
inline constexpr std::string_view 结局计数 = "{outcome}{count}";
inline constexpr std::string_view 常见分隔 = "、";
inline constexpr std::string_view 常见之事 = "{kind}{count}次";
// The places {outcomes} and {common} each take one finished string, so lists must be joined
// beforehand; an empty one leaves its label with nothing after it.
inline constexpr std::string_view 往生统计 =
    "累计修行：{years}年\n战斗：胜{won}　负{lost}　逃{fled}\n结局：{outcomes}\n常见之事：{common}";

// ---- Creation and the story -----------------------------------------------------------------------

inline constexpr std::string_view 按出身掷出 = "踏上仙路时按出身掷出：{origin}";
inline constexpr std::string_view 已选定 = "已选定";
inline constexpr std::string_view 删档之问 = "删除后此生将无法找回";
inline constexpr std::string_view 名字无法识别 = "名字里有无法识别的字符";
inline constexpr std::string_view 名字有控制字符 = "名字不能含有控制字符";
inline constexpr std::string_view 请先输入名字 = "请先输入名字";
inline constexpr std::string_view 名字太长 = "名字最多{count}个字";
inline constexpr std::string_view 生平标题 = "{name}的生平";
inline constexpr std::string_view 突破至 = "突破至{realm}";

// ---- A life's summary (此生) and its card ------------------------------------------------------------

inline constexpr std::string_view 列举分隔 = "、";
inline constexpr std::string_view 无名 = "无名";
inline constexpr std::string_view 凡人 = "凡人";
inline constexpr std::string_view 寿终文字 = "寿元耗尽，坐化而去";
inline constexpr std::string_view 战死文字 = "战败身陨";
inline constexpr std::string_view 飞升文字 = "渡劫飞升";
inline constexpr std::string_view 删档文字 = "往事随风（存档已删）";
// Already ends in "此生未了", as does the next text; passing either through the {end} template below
// would say it twice.
inline constexpr std::string_view 寿终未了 = "寿元已尽，此生未了";
inline constexpr std::string_view 战死未了 = "战败，此生未了";
inline constexpr std::string_view 此生未了 = "{end}，此生未了";
inline constexpr std::string_view 此生至今标题 = "此生至今";
inline constexpr std::string_view 此生标题文字 = "此生";
// This row and those down to 功法行 each end in a line break, so a row can be left out without
// leaving a blank line.
inline constexpr std::string_view 身世行 = "{name}（{sex}）　出身：{origin}\n";
inline constexpr std::string_view 资质行 = "资质：{aptitude}　天赋：{talent}\n";
// One {age} argument fills both places: 35 gives "至今：35岁" and "可从35岁年初再续".
inline constexpr std::string_view 至今行 = "至今：{age}岁　{end}，可从{age}岁年初再续\n";
inline constexpr std::string_view 享年行 = "享年：{age}岁　{end}\n";
inline constexpr std::string_view 最高境界行 = "最高境界：{realm}（{age}岁）\n";
inline constexpr std::string_view 灵石战斗行 = "灵石：{stones}　战斗：胜{won}　负{lost}\n";
inline constexpr std::string_view 道侣行 = "道侣：{names}\n";
inline constexpr std::string_view 好友行 = "好友：{names}\n";
inline constexpr std::string_view 宠物行 = "宠物：{names}\n";
inline constexpr std::string_view 法宝行 = "法宝：{names}\n";
inline constexpr std::string_view 功法行 = "功法：{names}\n";
// Three lines with no final break. {lived} takes a bare word such as 享年, set directly against the
// age: "享年" and 80 give "享年80岁".
inline constexpr std::string_view 概要 = "{realm}\n{lived}{age}岁\n{end}";
inline constexpr std::string_view 至今 = "至今";
inline constexpr std::string_view 享年 = "享年";
inline constexpr std::string_view 平淡一生 = "平平淡淡，亦是一生";
inline constexpr std::string_view 已保存图片 = "已保存图片：{path}";
inline constexpr std::string_view 图片未能保存 = "图片未能保存：{why}";

// ---- The slots -------------------------------------------------------------------------------------

inline constexpr std::string_view 新游戏广告解锁 = "新游戏(广告解锁)";
inline constexpr std::string_view 新游戏 = "新游戏";
inline constexpr std::string_view 选中 = "(选中)";
inline constexpr std::string_view 选择角色性别 = "选择角色性别";
inline constexpr std::string_view 选择出身 = "选择出身";
inline constexpr std::string_view 起名字 = "给角色起个名字吧";
inline constexpr std::string_view 修炼天赋 = "您的修炼天赋";
inline constexpr std::string_view 选择外形 = "选择角色外形";

}  // namespace 页面文本
