// Attack texts flying from cell to cell, and the numbers that float up from a unit.
#include <algorithm>

#include <fmt/format.h>

#include "battle/battle.hpp"
#include "engine/canvas_group.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"

namespace {
constexpr int32_t 步数 = 50;
constexpr float 步长秒 = 0.01f;
}  // namespace

engine::Routine 战斗::创建投掷文字(int32_t 攻方, int32_t 守方, std::string 文字, std::shared_ptr<角色> r,
                                   std::shared_ptr<角色> r1, int32_t sh) {
    const int32_t 伤害 = 计算伤害(sh, r1->防御());
    engine::Node& 起点 = *格子[攻方][r->位置];
    engine::Node& 终点 = *格子[守方][r1->位置];
    engine::Node& 文 = 方法->加载<engine::Node>("UI/投掷文字");
    文.get<engine::Text>()->text(文字);
    文.set_parent(起点);
    文.local_scale({1, 1});
    文.anchored_position({0, 0});
    // It travels inside the target cell, so it follows that cell wherever the layout puts it.
    文.set_parent(终点, true);
    文.local_scale({1, 1});
    engine::Ref<engine::Node> o = 文;
    投掷物列表.push_back(o);
    const float 速度 = 文.anchored_position().length() / 步数;

    for (int32_t i = 0; i < 步数;) {
        if (!o) co_return;
        const engine::Vec2 位 = o->anchored_position();
        const float 余 = 位.length();
        o->anchored_position(余 == 0 || 余 <= 速度 ? engine::Vec2{0, 0} : 位 - 位 * (速度 / 余));
        co_await engine::seconds(步长秒);
        ++i;
    }

    if (r1->血量() >= 1) {
        防具磨损(*r, 伤害);
        扣血(r1, 伤害);
    }
    std::erase(投掷物列表, o);
    if (o) o->destroy();
    判断投掷物列表();
}

engine::Routine 战斗::飘字(int32_t 数值, int32_t 颜色种类, engine::Ref<engine::Node> tp) {
    if (!tp) co_return;
    engine::Node& 字 = 方法->加载<engine::Node>("UI/投掷文字");
    字.set_parent(*tp);
    字.anchored_position({0, 0});
    字.local_scale({1, 1});
    const bool 减 = 颜色种类 == 0 || 颜色种类 == 2;
    字.get<engine::Text>()->text(
        fmt::format("<color=#{0}>{1}{2}</color>", 飘字颜色[static_cast<size_t>(颜色种类)], 减 ? "-" : "+", 数值));
    engine::Ref<engine::Node> o = 字;
    for (int32_t i = 0; i < 步数; ++i) {
        if (!o) co_return;  // the unit fell and took the number with it
        o->anchored_position(o->anchored_position() + engine::Vec2{0, 1});
        // Fades over the second half of its rise.
        if (auto* 组 = o->get<engine::CanvasGroup>())
            组->alpha(std::clamp(2.0f - 2.0f * static_cast<float>(i) / 步数, 0.0f, 1.0f));
        co_await engine::seconds(步长秒);
    }
    if (o) o->destroy();
}
