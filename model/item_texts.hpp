#pragma once
// The texts of owned things, shared by the side panels of the main page, the shop, the mount list
// and the battle's lists. Each is used character for character: U+3000 separates the parts of a
// line, colons are full-width.
#include <cstdint>
#include <string>

struct 道具;
struct 角色;

// "" / "攻击力+{0}" / "防御力+{0}": the later one wins when both are positive.
std::string 装备加成文本(const 道具& 装备);
// "{0}　{1}　{2}\n耐久度：{3}/{4}\n价格：{5}灵石": 名称, 道具品质, bonus, 耐久度, 耐久度上限, 价值.
std::string 装备介绍(const 道具& 装备);

// By 分类索引: 2 "效力+{0}", 3 "回血+{0}", 4 "回蓝+{0}" (回灵), 5 "伤害+{0}"; any other "".
std::string 消耗效果文本(const 道具& 消耗);
// "{0}×{1}　{2}　{3}\n\n价格：{4}灵石": 名称, 数量, 道具品质, effect, 价值.
std::string 消耗介绍(const 道具& 消耗);

// "{0}　{1}　消耗：{2}　攻击力：{3}": 名称, 功法品质, 消耗, 伤害.
std::string 功法介绍(const 道具& 功法);

// The four-line card; 关系部分 is what follows the name on the first line.
//   "{0}{1}　性别：{2}　{3}　天赋：{4}\n血量：{5}/{6}　攻击力：{7}\n灵力：{8}/{9}　防御力：{10}\n年龄：{11}岁/{12}岁"
// Reads the clamped properties, so health above the maximum shows the maximum. Throws 规则错误 when
// the character has no realm.
std::string 角色卡片(const 角色& r, const std::string& 关系部分);
// The character panel's card: "(" + 关系2名称 + ")".
std::string 角色面板卡片(const 角色& r);
// A pet's card in the wealth panel: "(" + 关系1名称 + ")".
std::string 宠物卡片(const 角色& r);
// The battle's team details: nothing for 关系1 0 (the protagonist) or 4 (a beast), else "(" + 关系2名称 +
// ")".
std::string 战斗卡片(const 角色& r);

// The numeric format "0%": the value times 100, rounded half away from zero to a whole number, "%".
// The float is read at the 7 significant digits it holds (0.285 → "29%", not its binary 28.4999…).
std::string 百分比文本(float 值);
// A mount's entry: name, "　逃跑成功率", the chance as "0%", "\n\n价格：", then "广告" for price -1
// or "{0}灵石".
std::string 坐骑介绍(const std::string& 名称, int32_t 价格, float 逃跑概率);
