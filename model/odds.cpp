#include "model/odds.hpp"

#include <cmath>

#include "model/battle_rules.hpp"
#include "model/player.hpp"
#include "model/random.hpp"
#include "model/save_data.hpp"
#include "model/tables.hpp"

int32_t 胜算估计::百分比() const {
    if (场数 <= 0) return 0;
    const double 比 = 100.0 * 胜场 / 场数;
    return static_cast<int32_t>(std::lround(比 / 5.0)) * 5;
}

敌人来源 同一个敌人(const 角色& 敌人) {
    auto 原样 = std::make_shared<角色>(敌人);
    return [原样](RandomSource&) { return std::make_shared<角色>(*原样); };
}

namespace {
std::shared_ptr<角色> 复制(const std::shared_ptr<角色>& r) {
    return r ? std::make_shared<角色>(*r) : nullptr;
}

// The protagonist for one run: its party copied (a battle equips them and takes their blood) and its
// bag's gear copied (its weapon and armour wear and may break out of the bag).
std::shared_ptr<角色> 复制主角(const 角色& 原) {
    auto 主 = std::make_shared<角色>(原);
    for (auto* 列 : {&主->亲人列表, &主->好友列表, &主->宠物列表})
        for (auto& r : *列) r = 复制(r);
    主->道侣 = 复制(主->道侣);
    for (auto& d : 主->装备背包)
        if (d) d = std::make_shared<道具>(*d);
    主->武器 = 主->防具 = nullptr;
    return 主;
}
}  // namespace

胜算估计 估计胜算(const 游戏表格& 表格, const 敌人来源& 来源, int32_t 种类, RandomSource& 随机, int32_t 场数,
                  int32_t 回合上限) {
    const auto 真玩家 = 表格.玩家();
    // The beasts that join an enemy roll themselves from the game's source: pointed at the estimate's
    // own while it runs (on the game's thread, so nothing else draws meanwhile).
    ScopedRandomSource 自己的(随机);
    胜算估计 估计;
    for (int32_t 次 = 0; 次 < 场数; ++次) {
        // The tables as they are, over a save root that holds this run's copy of the slot alone.
        游戏表格 表 = 表格;
        auto 玩家副本 = std::make_shared<玩家>(*真玩家);
        玩家副本->角色 = 复制主角(*真玩家->角色);
        表.存档 = std::make_shared<存档数据>(1);
        表.存档->存档数组 = {玩家副本};
        表.存档->当前存档索引 = 0;

        战场 场;
        战局 局(表, 随机, 场);
        局.判断敌人参战人数(来源(随机), 种类);
        局.判断玩家方参战人数();
        局.初始化队伍(0);
        局.初始化队伍(1);
        std::optional<int32_t> 结果 = 局.判断游戏结果();
        for (int32_t 回 = 0; !结果 && 回 < 回合上限; ++回) 结果 = 局.回合(1, nullptr).结果;
        估计.胜场 += 结果 == 1 ? 1 : 0;
        估计.场数 += 1;
    }
    return 估计;
}

int32_t 胜算等级(int32_t 百分比) {
    if (百分比 >= 80) return 0;
    if (百分比 >= 50) return 1;
    if (百分比 >= 20) return 2;
    return 3;
}
