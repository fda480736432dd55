// A battle turn: every unit's action, its target, the damage and the wear, and the end of a battle.
#include <algorithm>
#include <cmath>

#include "model/battle_rules.hpp"
#include "model/player.hpp"
#include "model/random_helpers.hpp"
#include "model/tables.hpp"

namespace {

// Takes a broken item out of the bag it was worn from (by identity: the bag may hold equal copies).
void 移出背包(角色& r, const std::shared_ptr<道具>& d) {
    // The search compares pointers, so an equal copy elsewhere in the bag stays. An item that was
    // never in the bag is silently ignored.
    auto& 包 = r.装备背包;
    if (auto it = std::find(包.begin(), 包.end(), d); it != 包.end()) 包.erase(it);
}

}  // namespace

bool 战局::逃跑成功() const {
    // The mount's second value is the chance on a 0 to 1 scale, and a draw equal to it still
    // counts as an escape.
    return 随机数(随机_, 0.0f, 1.0f) <= 表格_.玩家()->坐骑.second;
}

// Returns the operation code that 出手 reads: 2 casts the technique, 1 is a plain attack. 关系1 4
// stays with plain attacks whatever its 灵力.
int32_t 战局::判定角色操作(const 角色& r) {
    return r.关系1 != 4 && 付得起功法(r) ? 2 : 1;
}

// Looks only at living members of the team numbered 敌人索引. The stable sort settles ties by team
// order: from 位置 2, enemies at 1 and 3 are equally near, so the one listed first is hit. Returns
// null when the team has nobody alive.
std::shared_ptr<角色> 战局::选择最近敌人(int32_t 位置, int32_t 敌人索引) const {
    std::vector<std::shared_ptr<角色>> 活着;
    for (const auto& q : 场_.队伍[static_cast<size_t>(敌人索引)])
        if (q && q->血量() > 0) 活着.push_back(q);
    auto 距离 = [位置](const 角色& q) { return std::fabs(static_cast<float>(位置 - q.位置)); };
    std::stable_sort(活着.begin(), 活着.end(),
                     [&](const auto& a, const auto& b) { return 距离(*a) < 距离(*b); });
    return 活着.empty() ? nullptr : 活着.front();
}

int32_t 战局::计算伤害(int32_t sh, int32_t 防御) {
    // Widened to 64 bits so that the subtraction cannot overflow. Every hit does at least 1: 12
    // against 5 gives 7, while 3 against 10 gives -7 and so 1.
    const int64_t 差 = int64_t{sh} - 防御;
    return 差 < 2 ? 1 : static_cast<int32_t>(std::min<int64_t>(差, INT32_MAX));
}

void 战局::武器磨损(角色& 攻方) {
    if (攻方.关系1 != 0 || !攻方.武器) return;
    auto 武器 = 攻方.武器;
    // Wear equals the full attack reading, which includes the realm bonus and the weapon's own
    // 攻击力, so this must run while the weapon is still worn.
    武器->耐久度 -= 攻方.攻击();
    if (武器->耐久度 <= 0) {
        移出背包(攻方, 武器);
        攻方.武器 = nullptr;
    }
}

void 战局::防具磨损(角色& 攻方, int32_t 伤害) {
    if (攻方.关系1 != 0 || !攻方.防具) return;
    auto 防具 = 攻方.防具;
    防具->耐久度 -= 伤害;
    if (防具->耐久度 <= 0) {
        移出背包(攻方, 防具);
        攻方.防具 = nullptr;
    }
}

// Launches the actions of both teams without landing any blow. 灵力 costs, healing and weapon wear
// take effect here, while damage waits in the returned list for 命中. A unit alive at the start
// therefore still acts even if an earlier blow in the list will fell it.
std::vector<战斗行动> 战局::出手(int32_t 玩家选择, const std::shared_ptr<道具>& 使用道具) {
    // Everyone decides before anyone acts, as all press at once.
    struct 决定 {
        std::shared_ptr<角色> r;
        int32_t 阵营, 操作;
    };
    std::vector<决定> 决定们;
    // Team 0 comes first in the action order. The protagonist is recognised by team 1 together
    // with 关系1 0; all others decide through 判定角色操作.
    for (int32_t v : {0, 1})
        for (const auto& r : 场_.队伍[static_cast<size_t>(v)])
            if (r && r->血量() > 0)
                决定们.push_back({r, v, (v == 1 && r->关系1 == 0) ? 玩家选择 : 判定角色操作(*r)});

    std::vector<战斗行动> 行动;
    for (const auto& [r, 阵营, 操作] : 决定们) {
        战斗行动 a;
        a.出手方 = r;
        a.出手阵营 = 阵营;
        a.出手名称 = r->名称;
        if (操作 == 3) {
            // Without an item, or with one outside categories 3, 4 and 5, the turn passes and
            // leaves no action record. The item's 数量 is not changed here.
            if (!使用道具) continue;
            if (使用道具->分类索引 == 4 || 使用道具->分类索引 == 3) {
                const bool 回灵 = 使用道具->分类索引 == 4;
                a.种类 = 回灵 ? 行动种类::回灵 : 行动种类::回血;
                a.招式 = 使用道具->名称;
                a.数值 = 回灵 ? 使用道具->回灵 : 使用道具->回血;
                // The amount is added to the capped reading and may overshoot: 90 of 100 plus 30
                // stores 120, which reads as 100.
                if (回灵)
                    r->_灵力 = r->灵力() + a.数值;
                else
                    r->_血量 = r->血量() + a.数值;
                // 目标 stays empty for a healing action, so this flag must be set for 命中 to return
                // before dereferencing it.
                a.已落地 = true;
                行动.push_back(std::move(a));
                continue;
            }
            if (使用道具->分类索引 != 5) continue;
            a.种类 = 行动种类::投掷;
        } else if (操作 == 2) {
            a.种类 = 行动种类::功法;
        } else if (操作 == 1) {
            a.种类 = 行动种类::普攻;
        } else {
            continue;  // a failed flee: the protagonist skips the turn
        }
        a.目标 = 选择最近敌人(r->位置, 阵营 == 0 ? 1 : 0);
        // This exit stands before the technique branch, so a cast with no target costs no 灵力.
        if (!a.目标) continue;  // nobody left to hit: the end test settles the battle
        a.目标名称 = a.目标->名称;
        int32_t sh = 0;
        if (a.种类 == 行动种类::投掷) {
            a.招式 = 使用道具->道具品质;
            sh = 使用道具->伤害;
        } else if (a.种类 == 行动种类::功法) {
            // 功法 is dereferenced without a test, so operation 2 requires a character that has one.
            const auto 功 = r->功法;
            a.招式 = 功->名称;
            a.消耗 = 功->消耗;
            r->_灵力 = r->灵力() - 功->消耗;
            sh = 功->伤害;
        } else {
            a.招式 = r->关系1 == 4 ? r->攻击文字 : (r->武器 ? r->武器->攻击文字 : "拳");
            sh = r->攻击();
        }
        // Fixed at launch: a weapon breaking on this very attack still strikes with it.
        a.数值 = 计算伤害(sh, a.目标->防御());
        if (a.种类 == 行动种类::普攻) 武器磨损(*r);
        行动.push_back(std::move(a));
    }
    return 行动;
}

// Lands one action, at most once: a repeated call returns at the flag. Actions must land in list
// order, because earlier blows decide which later ones miss.
void 战局::命中(战斗行动& a) {
    if (a.已落地) return;
    a.已落地 = true;
    auto& r1 = *a.目标;
    // Several units may have picked the same target at launch. Once it has fallen the rest miss,
    // which also keeps 双方人数 from being lowered twice for one unit.
    if (r1.血量() < 1) {
        a.落空 = true;
        return;
    }
    防具磨损(*a.出手方, a.数值);
    r1._血量 = r1.血量() - a.数值;
    if (r1.血量() > 0) return;
    a.倒下 = true;
    场_.双方人数[static_cast<size_t>(r1.阵营)] -= 1;
}

回合结果 战局::回合(int32_t 玩家选择, const std::shared_ptr<道具>& 使用道具) {
    回合结果 果;
    果.行动 = 出手(玩家选择, 使用道具);
    for (auto& a : 果.行动) 命中(a);
    果.结果 = 判断游戏结果();
    return 果;
}

// The protagonist's fall is tested first, so it is a defeat (0) even when team 0 is wiped out in
// the same turn or companions still stand. Victory is 1, and an empty result means the battle goes
// on.
std::optional<int32_t> 战局::判断游戏结果() const {
    if (主角()->血量() == 0) return 0;
    if (场_.双方人数[0] == 0) return 1;
    return std::nullopt;
}

// A defeat lists only fallen companions and pays nothing. A victory adds the realm 价值 of each unit
// in team 0, so those units need a realm.
战果 战局::游戏结束(int32_t v) const {
    战果 果;
    果.结果 = v;
    if (v == 0) {
        for (const auto& r : 场_.队伍[1])
            if (r && r->关系1 != 0 && r->血量() == 0) 果.阵亡.push_back(r);
        return 果;
    }
    for (const auto& r : 场_.队伍[0])
        if (r) 果.灵石 += r->境界->价值;
    for (const auto& r : 场_.队伍[1])
        if (r && r->血量() == 0) 果.阵亡.push_back(r);
    return 果;
}
