// Attack texts flying from cell to cell, and the numbers that float up from a unit. Both are drawn
// in "飞字层", above both grids (a text inside an enemy cell would be covered by the own grid, drawn
// after it); every step puts them where they would stand inside their cell or unit, so they still
// follow it on screen.
#include <algorithm>

#include <fmt/format.h>

#include "battle/battle.hpp"
#include "engine/canvas_group.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/settings.hpp"
#include "model/battle_lines.hpp"

namespace {
constexpr int32_t 步数 = 50;
constexpr float 步长秒 = 0.01f;
// A number starts over the card's realm line, clear of the name below it; a further number on the
// same unit while the first still floats starts one row higher, so each can be read.
constexpr float 飘字起点 = 60;
constexpr float 飘字行距 = 64;

// Puts 字 at 相对 (in 锚's units) from 锚's pivot, on screen.
void 跟随(engine::Node& 字, const engine::Node& 锚, engine::Vec2 相对) {
    字.world_position(锚.world_position() + 相对 * 锚.world_scale());
}

// Between the leaving of one attack text and the next at the slow pace: about half their flight.
constexpr float 慢节奏间隔秒 = 0.3f;

// The player's battle pace; 标准 (the default) is the timing above unchanged.
bool 慢节奏() {
    auto* 场景 = engine::Scene::current_or_null();
    return 场景 && 读取设置(场景->platform().preferences()).值.战斗节奏 == "慢";
}
}  // namespace

engine::Routine 战斗::创建投掷文字(战斗行动 行动, std::string 文字) {
    const int32_t 攻方 = 行动.出手阵营, 守方 = 1 - 攻方;
    engine::Node& 起点 = *格子[攻方][行动.出手方->位置];
    engine::Ref<engine::Node> 终点 = *格子[守方][行动.目标->位置];
    engine::Node& 文 = 方法->加载<engine::Node>("UI/投掷文字");
    文.get<engine::Text>()->text(文字);
    文.set_parent(节点("飞字层"));
    文.local_scale({1, 1});
    // The way from the target cell back to the start, in the target cell's units: it shrinks to
    // nothing in 50 equal moves.
    const engine::Vec2 差 = 起点.world_position() - 终点->world_position(), 比 = 终点->world_scale();
    engine::Vec2 相对{差.x / 比.x, 差.y / 比.y};
    跟随(文, *终点, 相对);
    engine::Ref<engine::Node> o = 文;
    // Less motion: the text keeps its time in the air (the turn's rhythm is the same) but is never
    // shown; its line comes when it lands.
    if (减少动画_) 文.set_active(false);
    投掷物列表.push_back(o);
    const float 速度 = 相对.length() / 步数;
    // The slow pace: a text leaves only once the ones before it are well on their way, so each can
    // be read. Hits still land in the order the texts left.
    if (const auto 前面 = 投掷物列表.size() - 1; 前面 > 0 && 慢节奏()) {
        文.set_active(false);
        co_await engine::seconds(慢节奏间隔秒 * static_cast<float>(前面));
        if (!o) co_return;
        o->set_active(!减少动画_);
    }

    for (int32_t i = 0; i < 步数;) {
        if (!o) co_return;
        const float 余 = 相对.length();
        相对 = 余 == 0 || 余 <= 速度 ? engine::Vec2{0, 0} : 相对 - 相对 * (速度 / 余);
        if (终点) 跟随(*o, *终点, 相对);
        co_await engine::seconds(步长秒);
        ++i;
    }

    规则().命中(行动);
    扣血(行动);
    记一行(行动文字(行动));
    std::erase(投掷物列表, o);
    if (o) o->destroy();
    判断投掷物列表();
}

engine::Routine 战斗::飘字(int32_t 数值, int32_t 颜色种类, engine::Ref<engine::Node> tp) {
    if (!tp) co_return;
    engine::Node& 字 = 方法->加载<engine::Node>("UI/投掷文字");
    字.set_parent(节点("飞字层"));
    字.local_scale({1, 1});
    const bool 减 = 颜色种类 == 0 || 颜色种类 == 2;
    字.get<engine::Text>()->text(fmt::format("<color=#{0}>{1}{2}</color>",
                                             飘字颜色[static_cast<size_t>(颜色种类)], 减 ? "-" : "+", 数值));
    engine::Ref<engine::Node> o = 字;
    const int32_t 行 = 占飘字行(tp, o);
    engine::Vec2 相对{0, 飘字起点 + 飘字行距 * static_cast<float>(行)};
    跟随(字, *tp, 相对);
    for (int32_t i = 0; i < 步数; ++i) {
        // The unit fell: its numbers go with its card.
        if (!tp) {
            if (o) o->destroy();
            co_return;
        }
        if (!o) co_return;
        相对.y += 1;
        跟随(*o, *tp, 相对);
        // Fades over the second half of its rise.
        if (auto* 组 = o->get<engine::CanvasGroup>())
            组->alpha(std::clamp(2.0f - 2.0f * static_cast<float>(i) / 步数, 0.0f, 1.0f));
        co_await engine::seconds(步长秒);
    }
    if (o) o->destroy();
}

int32_t 战斗::占飘字行(const engine::Ref<engine::Node>& 单位, const engine::Ref<engine::Node>& 字) {
    std::erase_if(飘字中_, [](const 飘字位& p) { return !p.单位 || !p.字; });
    int32_t 行 = 0;
    auto 占用 = [&](int32_t k) {
        return std::any_of(飘字中_.begin(), 飘字中_.end(),
                           [&](const 飘字位& p) { return p.单位 == 单位 && p.行 == k; });
    };
    while (占用(行)) ++行;
    飘字中_.push_back({单位, 字, 行});
    return 行;
}
