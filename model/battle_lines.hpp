#pragma once
// A battle in words: each action of a turn as one plain line, the speech, the end. The battle's list
// of actions (reduced motion) and text mode print these; the banner over the main page shows the end.
//
//   "张三 劈砍 → 恶霸 −81"            a hit (U+2212 minus)
//   "张三 劈砍 → 恶霸 −81 阵亡"       ... that felled its target
//   "张三 劈砍 → 恶霸 落空"           its target had fallen before it landed
//   "张三 剑气（灵力−5） → 恶霸 −14"  a technique, with what it cost
//   "张三 止血散 回血+30"             a heal ("回蓝+" for spirit, as the consumables list says)
// Names are the characters' own, which the player may have typed: show them as plain text.
#include <cstdint>
#include <string>
#include <vector>

#include "model/battle_rules.hpp"

struct 道具;

// One action, as far as it has gone: an attack not landed yet has no outcome.
std::string 行动文字(const 战斗行动& 行动);
// "{0}：{1}": a unit's bubble.
std::string 发言文字(const std::string& 名称, const std::string& 发言);
// "第{0}回合": the head of a turn's lines.
std::string 回合标题(int32_t 回合);
// "{0} 逃跑成功" / "{0} 逃跑失败" (a failed flee is the protagonist's turn).
std::string 逃跑文字(const std::string& 名称, bool 成功);

// The end of a battle as the banner shows it: a title and its lines.
struct 战果告示 {
    std::string 标题;  // "胜利" or "败北"
    std::string 内容;  // stones, prize, the fallen; one a line
};
// The texts for outcome v (1 victory, 0 defeat): "获得灵石{0}", "获得" + the prize, "阵亡：" + the
// fallen joined by "、".
战果告示 战果文字(int32_t v, int64_t 灵石, const 道具* 奖品, const std::vector<std::string>& 阵亡);
// The same on one line, its parts separated by U+3000: "胜利　获得灵石70　阵亡：父亲".
std::string 战果行(const 战果告示& 果);
