#pragma once
// Every text of battle/ that the player reads: the status line, the side panel's titles, the text
// mode's table and its swap command. A sentence with parts is a template whose {name} places are
// filled by fmt's named arguments ("name"_a = …); the names are ASCII, as fmt reads them.
// The battle's own lines (attacks, the result) are the rules': model/battle_lines.hpp.
#include <string_view>

namespace 战斗文本 {

// ---- The battle page ------------------------------------------------------------------------------

inline constexpr std::string_view 选一个行动 = "选一个行动，双方同时出手";
inline constexpr std::string_view 交战中 = "交战中……";
inline constexpr std::string_view 逃跑失败 = "逃跑失败，交战中……";
// The odds line: "敌筑基一重　我炼气三层　胜算约40%".
inline constexpr std::string_view 对阵与胜算 = "{match}　{odds}";
inline constexpr std::string_view 敌方单位 = "敌方单位";
inline constexpr std::string_view 我方单位 = "我方单位";
inline constexpr std::string_view 财富 = "财富";
inline constexpr std::string_view 丢弃 = "丢弃";

// ---- Text mode ------------------------------------------------------------------------------------

inline constexpr std::string_view 前排 = "前排";
inline constexpr std::string_view 中排 = "中排";
inline constexpr std::string_view 后排 = "后排";
inline constexpr std::string_view 表头格 = "格";
inline constexpr std::string_view 表头排 = "排";
inline constexpr std::string_view 表头名称 = "名称";
inline constexpr std::string_view 表头境界 = "境界";
inline constexpr std::string_view 表头血量 = "血量";
inline constexpr std::string_view 表头灵力 = "灵力";
inline constexpr std::string_view 阵亡 = "  阵亡";
inline constexpr std::string_view 敌方单位详情 = "敌方单位详情";
inline constexpr std::string_view 我方单位详情 = "我方单位详情";
inline constexpr std::string_view 换位 = "换位：swap 格 格（如 swap 1 3）";
inline constexpr std::string_view 换位用法 = "用法：swap 格 格（我方格子 0 到 11，如 swap 1 3）";
inline constexpr std::string_view 战斗已结束 = "战斗已结束";
inline constexpr std::string_view 交战中不能换位 = "交战中，不能换位";
inline constexpr std::string_view 两格都空 = "格子{from}和格子{to}都没有我方单位";

}  // namespace 战斗文本
