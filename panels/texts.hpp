#pragma once
// Every text of panels/ that the player reads: the side panels' tabs and buttons, their questions
// before a loss that cannot be undone, the map's lines. A sentence with parts is a template whose
// {name} places are filled by fmt's named arguments ("name"_a = …); the names are ASCII, as fmt reads
// them. The entries' own cards are the rules': model/item_texts.hpp.
#include <string_view>

namespace 面板文本 {

// ---- Wealth and the shop --------------------------------------------------------------------------

inline constexpr std::string_view 装备页签 = "装备({count})";
inline constexpr std::string_view 消耗页签 = "消耗({count})";
inline constexpr std::string_view 宠物页签 = "宠物({count})";
inline constexpr std::string_view 功法页签 = "功法({count})";
inline constexpr std::string_view 半价出售 = "半价出售";
inline constexpr std::string_view 丢弃 = "丢弃";
inline constexpr std::string_view 购买 = "购买";
inline constexpr std::string_view 出售穿着 = "{item}正穿在身上，卖出后便卸下，不能买回";
inline constexpr std::string_view 丢弃所修 = "{item}正在修炼，丢弃后便无法再用";
inline constexpr std::string_view 服丹精进 = "服用{item}后你觉得修为精进了不少";

// ---- Mounts ---------------------------------------------------------------------------------------

inline constexpr std::string_view 已装备 = "已装备";
inline constexpr std::string_view 装备 = "装备";
inline constexpr std::string_view 广告解锁 = "广告解锁";

// ---- The people -----------------------------------------------------------------------------------

inline constexpr std::string_view 玩家页签 = "玩家(1)";
inline constexpr std::string_view 亲人页签 = "亲人({count})";
inline constexpr std::string_view 好友页签 = "好友({count})";
inline constexpr std::string_view 夫妻页签 = "夫妻({count})";
inline constexpr std::string_view 已故 = "已故";
inline constexpr std::string_view 阵亡 = "阵亡";
inline constexpr std::string_view 离婚 = "离婚";
inline constexpr std::string_view 绝交 = "绝交";
inline constexpr std::string_view 离婚之问 = "离婚后{name}将不再是你的道侣，无法挽回";
inline constexpr std::string_view 与亲人绝交之问 = "绝交后{name}将离开你的亲人之列，无法挽回";
inline constexpr std::string_view 与好友绝交之问 = "绝交后{name}将离开你的好友之列，无法挽回";

// ---- The map --------------------------------------------------------------------------------------

inline constexpr std::string_view 遇见 = "遇见：{low}–{high}";
inline constexpr std::string_view 遇见无人 = "遇见：无人";
inline constexpr std::string_view 所遇与胜算 = "{met}　{odds}";
inline constexpr std::string_view 所需境界 = "({realm})";
inline constexpr std::string_view 凶险胜算 = "{place}凶险：与此地之人交手，{odds}";
inline constexpr std::string_view 凶险境界 = "{place}凶险：此地所遇之人最低也是{realm}";
inline constexpr std::string_view 选中 = "{place}(选中)";

// ---- Tables the rules cannot use (the validator refuses them first) -------------------------------

inline constexpr std::string_view 无所需境界 = "地点「{place}」的解锁等级 {level} 没有对应的境界（键 {key}）";
inline constexpr std::string_view 不能服丹 = "境界「{realm}」的等级 {level} 不能服丹突破";

}  // namespace 面板文本
