#pragma once
// The player's words of the year's rules that are not in a table: the childhood script and the feed
// line of each gain. Templates take {name} places, filled by fmt's named arguments ("name"_a = …).
// The adult year's texts are in xml/年事.xml; the battle's in model/battle_lines.hpp.
#include <string_view>

namespace 模型文字 {

// The childhood, age by age.
inline constexpr std::string_view 出生 = "出生";
inline constexpr std::string_view 叫爸爸妈妈 = "学会叫爸爸妈妈";
inline constexpr std::string_view 父亲赠送武器 = "获得父亲赠送的武器";
inline constexpr std::string_view 母亲赠送防具 = "获得母亲赠送的防具";
inline constexpr std::string_view 父亲赠送灵石 = "获得父亲赠送的灵石";
inline constexpr std::string_view 母亲赠送宠物 = "获得母亲赠送的宠物";
inline constexpr std::string_view 儿时玩伴 = "结识了儿时玩伴{name}";
inline constexpr std::string_view 母亲送丹药 = "母亲送给你一些丹药";
inline constexpr std::string_view 恶霸名称 = "乡村恶霸";
inline constexpr std::string_view 恶霸问 = "遭到同村恶霸的霸凌,你选择？";
inline constexpr std::string_view 恶霸欺负 = "村里恶霸欺负你";
inline constexpr std::string_view 忍气吞声 = "忍气吞声";
inline constexpr std::string_view 选择忍气吞声 = "你选择忍气吞声";
inline constexpr std::string_view 奋起反抗 = "奋起反抗";
inline constexpr std::string_view 决定奋起反抗 = "你决定奋起反抗";
inline constexpr std::string_view 父亲传授 = "父亲传授你学习了功法";
inline constexpr std::string_view 父亲传授功法 = "父亲传授你学习了功法{item}（{quality}）";

// The feed line of a gain.
inline constexpr std::string_view 结识 = "结识了{name}({relation})";
inline constexpr std::string_view 获得 = "获得{item}({quality})";
inline constexpr std::string_view 获得多件 = "获得{item}({quality}) * {count}";
inline constexpr std::string_view 获得宠物 = "获得一只宠物{name}({realm})";
inline constexpr std::string_view 获得灵石 = "获得{count}灵石";

inline constexpr std::string_view 下一年 = "下一年";

// A life's grade on its summary (model/life_grade.hpp).
inline constexpr std::string_view 评价 = "评价：{grade}（境界{realm}＋年岁{years}＋战绩{battles}＝{total}）";

}  // namespace 模型文字
