// The turn loop: choices, every unit's action, targets, damage, wear and the end of a battle.
#include <algorithm>
#include <cmath>

#include "battle/battle.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/battle_host.hpp"

namespace {
bool 是战斗消耗(const 道具& d) { return d.分类索引 == 3 || d.分类索引 == 4 || d.分类索引 == 5; }

// Takes a broken item out of the bag it was worn from (by identity: the bag may hold equal copies).
void 移出背包(角色& r, const std::shared_ptr<道具>& d) {
    auto& 包 = r.装备背包;
    if (auto it = std::find(包.begin(), 包.end(), d); it != 包.end()) 包.erase(it);
}
}  // namespace

void 战斗::设置按钮(const std::string& 名称, bool 可用) { 必取UI<engine::Button>(名称).interactable(可用); }

void 战斗::更新行动按钮() {
    const auto 主 = 主角();
    设置按钮("1", std::any_of(主->消耗背包.begin(), 主->消耗背包.end(),
                               [](const auto& d) { return d && 是战斗消耗(*d); }));
    设置按钮("2", 主->功法 && 主->灵力() >= 主->功法->消耗);
}

void 战斗::点击(const std::string& 名称) {
    if (已结束_) return;
    if (名称 == "0") {
        const float f = 方法脚本::随机数(0.0f, 1.0f);
        if (f <= 资源脚本::单例().玩家()->坐骑.second) {
            已结束_ = true;
            stop_all_routines();
            通知逃跑成功();
            关闭面板();
        } else {
            玩家选择 = 0;
            回合开始();
        }
    } else if (名称 == "1") {
        初始化消耗面板();
    } else if (名称 == "2") {
        玩家选择 = 2;
        回合开始();
    } else if (名称 == "3") {
        玩家选择 = 1;
        回合开始();
    } else if (名称 == "关闭按钮") {
        节点("队伍面板").set_active(false);
    }
}

void 战斗::update() {
    if (开始判断战斗结果) 判断游戏结果();
}

void 战斗::回合开始() {
    队伍操作(0);
    队伍操作(1);
    战斗开始 = true;
    for (const char* 名 : {"0", "1", "2", "3"}) 设置按钮(名, false);
    if (auto* 状态 = 获取UI<engine::Text>("状态")) 状态->text("交战中……");
}

void 战斗::队伍操作(int32_t v) {
    for (const auto& r : 队伍[v])
        if (r && r->血量() > 0) start_routine(操作判定(v, r));
}

engine::Routine 战斗::操作判定(int32_t v, std::shared_ptr<角色> r) {
    const int32_t 操作 = (v == 1 && r->关系1 == 0) ? 玩家选择 : 判定角色操作(*r);
    co_await engine::next_frame();
    switch (操作) {
    case 1: start_routine(攻击(0, v, r)); break;
    case 2: start_routine(攻击(1, v, r)); break;
    case 3:
        if (!使用道具) break;
        if (使用道具->分类索引 == 5) {
            start_routine(攻击(2, v, r));
        } else if (使用道具->分类索引 == 4) {
            r->_灵力 = r->灵力() + 使用道具->回灵;
            更新单位属性(r);
            start_routine(飘字(使用道具->回灵, 3, 对象[r]));
        } else if (使用道具->分类索引 == 3) {
            r->_血量 = r->血量() + 使用道具->回血;
            更新单位属性(r);
            start_routine(飘字(使用道具->回血, 1, 对象[r]));
        }
        break;
    default: break;  // a failed flee: the protagonist skips the turn
    }
}

int32_t 战斗::判定角色操作(const 角色& r) const {
    if (r.关系1 == 4 || !r.功法) return 1;
    return r.灵力() >= r.功法->消耗 ? 2 : 1;
}

engine::Routine 战斗::攻击(int32_t 攻击种类, int32_t 阵营, std::shared_ptr<角色> r) {
    std::shared_ptr<角色> 敌人;
    const int32_t 敌人索引 = 阵营 == 0 ? 1 : 0;
    for (;;) {
        if (战斗开始) {
            if (敌人) break;
            敌人 = 选择最近敌人(r->位置, 敌人索引);
        }
        co_await engine::next_frame();
    }
    auto 着色 = [this, 攻击种类](const std::string& 文字) {
        return "<color=#" + 攻击文字颜色[static_cast<size_t>(攻击种类)] + ">" + 文字 + "</color>";
    };
    if (攻击种类 == 2) {
        start_routine(创建投掷文字(阵营, 敌人索引, 着色(使用道具->道具品质), r, 敌人, 使用道具->伤害));
    } else if (攻击种类 == 1) {
        const auto 功 = r->功法;
        r->_灵力 = r->灵力() - 功->消耗;
        更新单位属性(r);
        start_routine(飘字(功->消耗, 2, 对象[r]));
        start_routine(创建投掷文字(阵营, 敌人索引, 着色(功->名称), r, 敌人, 功->伤害));
    } else {
        const std::string 文字 = r->关系1 == 4 ? r->攻击文字 : (r->武器 ? r->武器->攻击文字 : "拳");
        start_routine(创建投掷文字(阵营, 敌人索引, 着色(文字), r, 敌人, r->攻击()));
        if (r->关系1 == 0) 武器磨损(*r);
    }
}

std::shared_ptr<角色> 战斗::选择最近敌人(int32_t 位置, int32_t 敌人索引) const {
    std::vector<std::shared_ptr<角色>> 活着;
    for (const auto& q : 队伍[static_cast<size_t>(敌人索引)])
        if (q && q->血量() > 0) 活着.push_back(q);
    auto 距离 = [位置](const 角色& q) { return std::fabs(static_cast<float>(位置 - q.位置)); };
    std::stable_sort(活着.begin(), 活着.end(), [&](const auto& a, const auto& b) { return 距离(*a) < 距离(*b); });
    return 活着.empty() ? nullptr : 活着.front();
}

int32_t 战斗::计算伤害(int32_t sh, int32_t 防御) {
    const int64_t 差 = int64_t{sh} - 防御;
    return 差 < 2 ? 1 : static_cast<int32_t>(std::min<int64_t>(差, INT32_MAX));
}

void 战斗::武器磨损(角色& 攻方) {
    if (攻方.关系1 != 0 || !攻方.武器) return;
    auto 武器 = 攻方.武器;
    武器->耐久度 -= 攻方.攻击();
    if (武器->耐久度 <= 0) {
        移出背包(攻方, 武器);
        攻方.武器 = nullptr;
    }
}

void 战斗::防具磨损(角色& 攻方, int32_t 伤害) {
    if (攻方.关系1 != 0 || !攻方.防具) return;
    auto 防具 = 攻方.防具;
    防具->耐久度 -= 伤害;
    if (防具->耐久度 <= 0) {
        移出背包(攻方, 防具);
        攻方.防具 = nullptr;
    }
}

void 战斗::扣血(const std::shared_ptr<角色>& r1, int32_t 伤害) {
    r1->_血量 = r1->血量() - 伤害;
    if (r1->血量() > 0) {
        更新单位属性(r1);
        start_routine(飘字(伤害, 0, 对象[r1]));
        return;
    }
    双方人数[static_cast<size_t>(r1->阵营)] -= 1;
    if (auto& 单位 = 对象[r1]) 单位->destroy();
}

void 战斗::判断投掷物列表() {
    if (!投掷物列表.empty()) return;
    for (const char* 名 : {"0", "1", "2", "3"}) 设置按钮(名, true);
    更新行动按钮();
    战斗开始 = false;
    if (auto* 状态 = 获取UI<engine::Text>("状态")) 状态->text("选一个行动，双方同时出手");
}

void 战斗::判断游戏结果() {
    // The protagonist's fall is tested first: a frame in which both sides fall is a defeat, and only
    // one outcome is ever reported.
    if (主角()->血量() == 0) 游戏结束(0);
    else if (双方人数[0] == 0) 游戏结束(1);
}

void 战斗::游戏结束(int32_t v) {
    if (已结束_) return;
    已结束_ = true;
    stop_all_routines();
    auto& 事件中心 = 事件脚本::单例();
    if (v == 0) {
        for (const auto& r : 队伍[1])
            if (r && r->关系1 != 0 && r->血量() == 0) 事件中心.触发事件("阵亡", r);
        事件中心.触发事件("玩家阵亡");
    } else {
        int64_t 总和 = 0;
        for (const auto& r : 队伍[0])
            if (r) 总和 += r->境界->价值;
        auto 槽 = 资源脚本::单例().玩家();
        槽->得灵石(总和);
        通知战斗奖励(static_cast<int32_t>(std::clamp<int64_t>(总和, INT32_MIN, INT32_MAX)), 搜刮道具);
        for (const auto& r : 队伍[1])
            if (r && r->血量() == 0) 事件中心.触发事件("阵亡", r);
    }
    事件中心.触发事件("灵石");
    事件中心.触发事件("更新玩家属性");
    通知反抗结果(v);
    关闭面板();
}

void 战斗::通知战斗奖励(int32_t 灵石, std::shared_ptr<道具> dj) {
    if (auto* 页 = zy.get()) 页->战斗奖励(灵石, std::move(dj));
}

void 战斗::通知反抗结果(int32_t v) {
    if (auto* 页 = zy.get()) 页->反抗结果(v);
}

void 战斗::通知逃跑成功() {
    if (auto* 页 = zy.get()) 页->逃跑成功();
}
