#pragma once
// 胜算: how likely the protagonist's side is to win a battle, estimated by fighting it many times on
// copies, before the player chooses. Each run builds the teams as the battle would (the same rules,
// from copies of the protagonist, the party and the enemy), the player's side always choosing 攻击 (no
// items, no flight, no moves), until one side falls. Every draw comes from the estimate's own random
// source: the game's stream and the characters themselves are never touched. Runs on the game's
// thread (a caller spreads it over frames), since it lends the game's source its own meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/random.hpp"

struct 游戏表格;
struct 角色;
struct 地点;
struct 境界生成规则;

struct 胜算估计 {
    int32_t 胜场 = 0;
    int32_t 场数 = 0;
    // The share won, in percent, rounded to the nearest 5 (0 with no run).
    int32_t 百分比() const;
};

// The enemy of one run: a copy of one already rolled, or one drawn anew for each run.
using 敌人来源 = std::function<std::shared_ptr<角色>(RandomSource&)>;
敌人来源 同一个敌人(const 角色& 敌人);

// 场数 runs of a battle of kind 种类 (0: beasts may join the enemy) between the current slot's
// protagonist and the enemy 来源 gives. A run still going after 回合上限 turns counts as not won.
胜算估计 估计胜算(const 游戏表格& 表格, const 敌人来源& 来源, int32_t 种类, RandomSource& 随机,
                  int32_t 场数 = 400, int32_t 回合上限 = 200);

// An estimate made a slice at a time (a caller spreads it over frames): the slot is copied as it
// starts, so what the player does between slices (a pill, a change of gear) does not mix two states
// into one figure. Its stream is seeded by 种子: the same state gives the same figure every time.
class 胜算估算 {
  public:
    胜算估算(const 游戏表格& 表格, 敌人来源 来源, int32_t 种类, uint32_t 种子, int32_t 场数 = 400);
    // Up to n more runs; true once all 场数 are done.
    bool 推进(int32_t n);
    bool 完成() const { return 结果_.场数 >= 场数_; }
    const 胜算估计& 结果() const { return 结果_; }

  private:
    std::shared_ptr<游戏表格> 表格_;  // the tables over a copy of the slot
    敌人来源 来源_;
    int32_t 种类_, 场数_;
    MtRandom 随机_;
    胜算估计 结果_;
};

// The seed of a fight's estimate: the choice's and the battle's figures are the same one.
inline constexpr uint32_t 对战胜算种子 = 0x0dd5u;

// The beings met at a place: the realm rules whose 价值 lies in its 价值范围, the first and the last
// in table order; both null when none does.
struct 地点境界 {
    std::shared_ptr<const 境界生成规则> 低, 高;
};
地点境界 地点所遇境界(const 游戏表格& 表格, const 地点& 点);
// A being of the place for each run, made as a friend met there is (its realm drawn from the place's
// range), as if the protagonist stood there: nothing of the real slot changes.
敌人来源 地点的人(const 游戏表格& 表格, std::shared_ptr<地点> 点);
// What can happen there each year, from its chances: "寻宝10%　驯兽4%　功法4%　遇兽5%　兽袭2%".
std::string 地点机缘文字(const 地点& 点);

// How a share reads at a glance: 0 safe (≥ 80 %), 1 even (≥ 50 %), 2 risky (≥ 20 %), 3 deadly.
int32_t 胜算等级(int32_t 百分比);
