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
inline constexpr std::string_view 模板问题 = "界面模板有 {count} 处问题：\n";

// ---- Past lives -----------------------------------------------------------------------------------

inline constexpr std::string_view 往生总计 =
    "历经{lives}世　飞升{ascended}次\n最长寿：{longest}　最高境界：{highest}";
inline constexpr std::string_view 最长寿者 = "{name}（{age}岁）";
inline constexpr std::string_view 最高境界者 = "{realm}（{name}）";
inline constexpr std::string_view 无 = "无";
inline constexpr std::string_view 结局分隔 = "　";
inline constexpr std::string_view 结局计数 = "{outcome}{count}";
inline constexpr std::string_view 常见分隔 = "、";
inline constexpr std::string_view 常见之事 = "{kind}{count}次";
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

}  // namespace 页面文本
