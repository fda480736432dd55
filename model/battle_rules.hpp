#pragma once
// 战局: the rules of a grid battle, from who joins to the result, with no screen behind them. They
// take the tables, a random source and the battle's state (战场), change the characters in it and
// return what happened; the battle panel shows that, and a text front end can print it.
//
// A turn has two halves, as on screen: 出手 decides every living unit's action at once (targets,
// damage, costs, heals, weapon wear) and 命中 lands one attack; 回合 does both for a whole turn.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/character.hpp"
#include "model/item.hpp"

class RandomSource;
struct 游戏表格;

// The units of both sides. [0] the enemies, [1] the protagonist's side.
struct 战场 {
    static constexpr int32_t 格子数 = 12;
    using 队伍数组 = std::array<std::shared_ptr<角色>, 格子数>;

    std::vector<队伍数组> 队伍{队伍数组{}, 队伍数组{}};  // [team][starting cell]; never reordered
    std::array<int32_t, 2> 双方人数{0, 0};               // living units: [0] enemies, [1] own side
};

// What a unit does in a turn.
enum class 行动种类 {
    普攻,  // its weapon's attack text (a beast's own, "拳" bare-handed)
    功法,  // its technique, paid in spirit power
    投掷,  // the protagonist throws the chosen consumable
    回血,  // the protagonist drinks a healing consumable
    回灵,  // ... or a spirit-power one
};

// One action of a turn: enough for a line such as "张三 剑气 → 恶霸 −81".
struct 战斗行动 {
    行动种类 种类 = 行动种类::普攻;
    std::shared_ptr<角色> 出手方;
    int32_t 出手阵营 = 0;        // the attacker's team; the target stands in the other
    std::shared_ptr<角色> 目标;  // null for heals (the unit itself)
    std::string 出手名称;
    std::string 目标名称;
    std::string 招式;     // the text that flies: attack text, technique or item quality; the item for heals
    int32_t 数值 = 0;     // damage fixed at launch, or the amount healed
    int32_t 消耗 = 0;     // spirit power paid for a technique
    bool 已落地 = false;  // 命中 has run for it
    bool 落空 = false;    // the target had fallen before it landed
    bool 倒下 = false;    // the target fell from it
};

// The end of a battle: 0 the protagonist fell, 1 the enemies did.
struct 战果 {
    int32_t 结果 = 0;
    int64_t 灵石 = 0;                         // won: the sum of the enemies' realm values, for the slot
    std::vector<std::shared_ptr<角色>> 阵亡;  // the own side's fallen to announce, in cell order; lost,
                                              // the protagonist is announced apart
};

// A whole turn: its actions in order, and the battle's end when the turn brought it.
struct 回合结果 {
    std::vector<战斗行动> 行动;
    std::optional<int32_t> 结果;  // as 判断游戏结果
};

// A unit placed in its cell as the battle starts.
struct 入场单位 {
    int32_t 格 = 0;
    std::shared_ptr<角色> 单位;
    std::optional<std::string> 发言;  // its bubble, drawn from the speech table by its 关系2 name
    bool 在场 = true;                 // false: fallen in an earlier battle the player fled from
};

class 战局 {
  public:
    战局(const 游戏表格& 表格, RandomSource& 随机, 战场& 场) : 表格_(表格), 随机_(随机), 场_(场) {}

    // --- who joins --------------------------------------------------------------------------------

    // The enemy in cell 1, armed from the item table up to its realm value; in a kind-0 battle up to
    // three beasts of the table beside it (cells 0, 2, 3).
    void 判断敌人参战人数(std::shared_ptr<角色> 敌人, int32_t v);
    // The slot's protagonist in cell 0 with weapon and armour from its bag, then relatives, the
    // partner, friends and pets as far as cell 10.
    void 判断玩家方参战人数();
    // Places team v: positions, sides, the living count and each unit's bubble, in cell order.
    std::vector<入场单位> 初始化队伍(int32_t v);

    // --- a turn -----------------------------------------------------------------------------------

    // Every living unit's action, enemies first, each in cell order. The protagonist does 玩家选择
    // (0 nothing, 1 attack, 2 technique, 3 use 使用道具); the rest decide by 判定角色操作. Costs,
    // heals and weapon wear apply here; attacks wait for 命中.
    std::vector<战斗行动> 出手(int32_t 玩家选择, const std::shared_ptr<道具>& 使用道具);
    // Lands an attack: a target still standing takes the damage, and the attacker's armour wears by it.
    void 命中(战斗行动& 行动);
    // 出手 and 命中 of every attack in order: the whole turn, and the end test after it.
    回合结果 回合(int32_t 玩家选择, const std::shared_ptr<道具>& 使用道具);

    // A flee attempt: one draw against the slot's mount.
    bool 逃跑成功() const;
    // 1 attack, 2 technique (when it can pay for it; never for beasts and pets).
    static int32_t 判定角色操作(const 角色& r);
    static bool 付得起功法(const 角色& r) { return r.功法 && r.灵力() >= r.功法->消耗; }
    // Consumables for a battle: healing (3), spirit (4), thrown (5).
    static bool 是战斗消耗(const 道具& d) { return d.分类索引 == 3 || d.分类索引 == 4 || d.分类索引 == 5; }
    // The living unit of team 敌人索引 nearest to cell 位置; of equals the first in the team's array.
    std::shared_ptr<角色> 选择最近敌人(int32_t 位置, int32_t 敌人索引) const;
    // sh minus the target's defence, 1 when that is below 2.
    static int32_t 计算伤害(int32_t sh, int32_t 防御);
    // The protagonist's weapon wears by its attack; breaks out of the bag at ≤ 0.
    static void 武器磨损(角色& 攻方);
    // The protagonist's armour wears by the damage it dealt; breaks out of the bag at ≤ 0.
    static void 防具磨损(角色& 攻方, int32_t 伤害);

    // --- the end ----------------------------------------------------------------------------------

    // 0 when the protagonist has fallen (tested first: a turn in which both sides fall is lost), 1 when
    // no enemy stands, nothing while the battle goes on.
    std::optional<int32_t> 判断游戏结果() const;
    // What a battle ending in v brings: the stones of a win and the fallen to announce.
    战果 游戏结束(int32_t v) const;

  private:
    std::shared_ptr<道具> 表中挑选(int32_t 价值, int32_t 分类) const;
    void 装备(角色& r) const;
    std::shared_ptr<角色> 主角() const;
    const 游戏表格& 表格_;
    RandomSource& 随机_;
    战场& 场_;
};
