#pragma once
// A small registry for the rule tests: realm rules 0..90, two places, three mounts, the shipped year chain, a
// fresh event centre and a scripted random source. Every realm range is wide enough that scripted values can
// pick any end.
#include <memory>
#include <string>

#include "framework/registry.hpp"
#include "framework/events.hpp"
#include "model/random.hpp"
#include "tests/support/test_world.hpp"

// Realm rules 0..90 named "境界k", 等级 k + 1, 价值 10k; the three ranges that tests tune are given.
inline void 填测试境界表(资源脚本& 资源, const std::string& 血量, const std::string& 灵力,
                         const std::string& 攻击力, const std::string& 天赋 = "10-20") {
    for (int32_t k = 0; k <= 90; ++k) {
        auto 规则 = std::make_shared<境界生成规则>();
        规则->索引 = k;
        规则->名称 = "境界" + std::to_string(k);
        规则->等级 = k + 1;
        规则->天赋 = 天赋;
        规则->血量 = 血量;
        规则->灵力 = 灵力;
        规则->攻击力 = 攻击力;
        规则->防御力 = "0-1";
        规则->年龄 = "0-10";
        规则->价值 = k * 10;
        资源.境界生成规则.insert(k, 规则);
    }
}

struct 测试资源 {
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    ScriptedRandom 随机;
    ScopedRandomSource 随机替换{随机};

    测试资源() {
        填测试境界表(*资源, "5-9", "1-3", "0-2");
        添加地点(0, "青石村", "0-50");
        添加地点(1, "万妖山", "390-450");
        资源->坐骑列表 = {{"毛驴", 10, 0.1f}, {"马匹", 0, 0.2f}, {"仙鹤", -1, 0.9f}};
        放入年事表(*资源);
    }

    std::shared_ptr<地点> 添加地点(int32_t 键, std::string 名称, std::string 价值范围) {
        auto 点 = std::make_shared<地点>();
        点->索引 = 键;
        点->名称 = std::move(名称);
        点->价值范围 = std::move(价值范围);
        资源->地点.insert(键, 点);
        return 点;
    }

    // A save root whose slot 0 is chosen and holds a protagonist of the given origin and lifespan base.
    std::shared_ptr<角色> 选好存档(int32_t 出身 = 2, int32_t 年龄上限 = 60) {
        auto 槽 = 放入存档0(*资源, std::make_shared<玩家>(空白构造), std::make_shared<角色>());
        槽->地点 = 资源->地点.at(0);
        槽->角色->出身 = 出身;
        槽->角色->_年龄上限 = 年龄上限;
        槽->角色->境界 = std::make_shared<境界>();
        return 槽->角色;
    }
};

// Six scripted values for a realm roll of the fixture's rules: the lowest of each range.
inline std::vector<ScriptedRandom::Value> 最低境界值() {
    return {10, 5, 1, 0, 0, 0};
}

// The six draws a fixture realm roll makes, in order.
inline std::vector<ScriptedRandom::Draw> 境界抽取() {
    using R = ScriptedRandom;
    return {R::int_draw(10, 21), R::int_draw(5, 10), R::int_draw(1, 4),
            R::int_draw(0, 3),   R::int_draw(0, 2),  R::int_draw(0, 11)};
}
