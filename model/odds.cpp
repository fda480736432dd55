#include "model/odds.hpp"

#include <algorithm>
#include <cmath>

#include "model/battle_rules.hpp"
#include "model/realm.hpp"
#include "model/place.hpp"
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
    // The tables as they are, over a save root that holds each run's copy of the slot alone.
    游戏表格 表 = 表格;
    表.存档 = std::make_shared<存档数据>(1);
    表.存档->当前存档索引 = 0;
    for (int32_t 次 = 0; 次 < 场数; ++次) {
        auto 玩家副本 = std::make_shared<玩家>(*真玩家);
        玩家副本->角色 = 复制主角(*真玩家->角色);
        表.存档->存档数组 = {玩家副本};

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

胜算估算::胜算估算(const 游戏表格& 表格, 敌人来源 来源, int32_t 种类, uint32_t 种子, int32_t 场数)
    : 表格_(std::make_shared<游戏表格>(表格)), 来源_(std::move(来源)), 种类_(种类), 场数_(场数), 随机_(种子) {
    auto 槽 = std::make_shared<玩家>(*表格.玩家());
    槽->角色 = 复制主角(*槽->角色);
    表格_->存档 = std::make_shared<存档数据>(1);
    表格_->存档->存档数组 = {槽};
    表格_->存档->当前存档索引 = 0;
}

bool 胜算估算::推进(int32_t n) {
    if (!完成()) {
        const auto 这回 = 估计胜算(*表格_, 来源_, 种类_, 随机_, std::min(n, 场数_ - 结果_.场数));
        结果_.胜场 += 这回.胜场;
        结果_.场数 += 这回.场数;
    }
    return 完成();
}

地点境界 地点所遇境界(const 游戏表格& 表格, const 地点& 点) {
    地点境界 区间;
    const int32_t 低 = 点.价值1(), 高 = 点.价值2();
    for (const auto& [键, 规则] : 表格.境界生成规则) {
        if (规则->价值 < 低 || 规则->价值 > 高) continue;
        if (!区间.低) 区间.低 = 规则;
        区间.高 = 规则;
    }
    return 区间;
}

敌人来源 地点的人(const 游戏表格& 表格, std::shared_ptr<地点> 点) {
    // A save root of its own whose slot stands at the place: the being's realm follows the slot's place.
    auto 表 = std::make_shared<游戏表格>(表格);
    auto 槽 = std::make_shared<玩家>(*表格.玩家());
    槽->地点 = std::move(点);
    表->存档 = std::make_shared<存档数据>(1);
    表->存档->存档数组 = {槽};
    表->存档->当前存档索引 = 0;
    return [表](RandomSource& 随机) {
        ScopedRandomSource 用(随机);
        return std::make_shared<角色>(*表, 随机.range(0, 3), 2, 3);
    };
}

std::string 地点机缘文字(const 地点& 点) {
    auto 百分 = [](float 机会) {
        return std::to_string(static_cast<int32_t>(std::lround(机会 * 100))) + "%";
    };
    return "寻宝" + 百分(点.获得物品) + "　驯兽" + 百分(点.驯服宠物) + "　功法" + 百分(点.功法学习) +
           "　遇兽" + 百分(点.发现野兽) + "　兽袭" + 百分(点.野兽攻击);
}

int32_t 胜算等级(int32_t 百分比) {
    if (百分比 >= 80) return 0;
    if (百分比 >= 50) return 1;
    if (百分比 >= 20) return 2;
    return 3;
}
