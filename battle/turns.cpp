// The turn loop on screen: choices, each unit showing its action, and the end of a battle. The
// rules themselves are 战局's (model/battle_rules.hpp).
#include <algorithm>

#include "battle/texts.hpp"

#include "battle/battle.hpp"
#include "battle/battle_result.hpp"
#include "battle/fallen_mark.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/vibration.hpp"
#include "framework/battle_host.hpp"
#include "model/battle_lines.hpp"
#include "model/random.hpp"

// Carries a turn from a button press to its end. 点击 sets 玩家选择, and 回合开始 has the rules decide the
// turn's actions together into 本回合_; the routine of each living unit then finds its own action
// there and shows it, a recovery directly and an attack as a flying text. A hit is shown when its
// text lands, and 判断投掷物列表 reopens the buttons once no text is left. 游戏结束 is reached from there or
// from update, while a successful flight closes the panel without it.
void 战斗::设置按钮(const std::string& 名称, bool 可用) {
    必取UI<engine::Button>(名称).interactable(可用);
}

void 战斗::更新行动按钮() {
    const auto 主 = 主角();
    设置按钮("1", std::any_of(主->消耗背包.begin(), 主->消耗背包.end(),
                              [](const auto& d) { return d && 战局::是战斗消耗(*d); }));
    设置按钮("2", 战局::付得起功法(*主));
}

void 战斗::点击(const std::string& 名称) {
    if (已结束_) return;
    if (名称 == "0") {
        if (规则().逃跑成功()) {
            记一行(逃跑文字(主角()->名称, true));
            已结束_ = true;
            stop_all_routines();
            通知逃跑成功();
            关闭面板();
        } else {
            玩家选择 = 0;
            回合开始();
            记一行(逃跑文字(主角()->名称, false));
            // Must follow 回合开始, which has just written its own status text; the other way round
            // the failed flight would be overwritten at once.
            if (auto* 状态 = 获取UI<engine::Text>("状态")) 状态->text(std::string(战斗文本::逃跑失败));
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
    // Only a move or a turn's blows (routines: the scene gives the frame after them) change the sides.
    rest();
    if (开始判断战斗结果) 判断游戏结果();
}

// Builds a new 战局 on each call over the same 场, so nothing kept in the returned object itself
// carries over to the next call.
战局 战斗::规则() {
    return 战局(资源脚本::单例(), random_source(), 场);
}

void 战斗::回合开始() {
    记一行(回合标题(++回合数_));
    本回合_ = 规则().出手(玩家选择, 使用道具);
    队伍操作(0);
    队伍操作(1);
    // While this is set, dragging and item use refuse to act; 判断投掷物列表 clears it after the last
    // text lands.
    战斗开始 = true;
    for (const char* 名 : {"0", "1", "2", "3"}) 设置按钮(名, false);
    if (auto* 状态 = 获取UI<engine::Text>("状态")) 状态->text(std::string(战斗文本::交战中));
}

void 战斗::队伍操作(int32_t v) {
    for (const auto& r : 队伍[v])
        if (r && r->血量() > 0) start_routine(操作判定(v, r));
}

engine::Routine 战斗::操作判定(int32_t v, std::shared_ptr<角色> r) {
    co_await engine::next_frame();
    auto 行 = std::find_if(本回合_.begin(), 本回合_.end(),
                           [&](const 战斗行动& a) { return a.出手方 == r && a.出手阵营 == v; });
    if (行 == 本回合_.end()) co_return;  // a failed flee, or nothing to use: the unit skips the turn
    switch (行->种类) {
        case 行动种类::回血:
        case 行动种类::回灵:
            更新单位属性(r);
            记一行(行动文字(*行));
            if (!减少动画_) start_routine(飘字(行->数值, 行->种类 == 行动种类::回血 ? 1 : 3, 对象[r]));
            break;
        default:
            start_routine(攻击(*行));
            break;
    }
}

engine::Routine 战斗::攻击(战斗行动 行动) {
    co_await engine::next_frame();
    const size_t 攻击种类 = 行动.种类 == 行动种类::投掷 ? 2 : 行动.种类 == 行动种类::功法 ? 1 : 0;
    if (行动.种类 == 行动种类::功法) {
        更新单位属性(行动.出手方);
        if (!减少动画_) start_routine(飘字(行动.消耗, 2, 对象[行动.出手方]));
    }
    // Built in its own statement because the next one moves 行动 away, and 招式 could not be relied on
    // after that.
    std::string 文字 = "<color=#" + 攻击文字颜色[攻击种类] + ">" + 行动.招式 + "</color>";
    start_routine(创建投掷文字(std::move(行动), std::move(文字)));
}

void 战斗::扣血(const 战斗行动& 行动) {
    发声(行动.落空 ? 声响::落空 : 行动.倒下 ? 声响::倒下 : 声响::命中);
    if (行动.落空) return;
    const auto& r1 = 行动.目标;
    if (!行动.倒下) {
        更新单位属性(r1);
        if (!减少动画_) start_routine(飘字(行动.数值, 0, 对象[r1]));
        return;
    }
    // The card may already be gone, in which case there is nothing to mark. The mark comes first,
    // since it reads the cell, the sibling order and the name from the card.
    if (auto& 单位 = 对象[r1]) {
        留下阵亡标记(*单位);
        单位->destroy();
    }
}

void 战斗::判断投掷物列表() {
    // Each landing text removes itself from the list before calling this. With three in flight the
    // first two calls see 2 and 1 left and return; the third sees none and settles the turn.
    if (!投掷物列表.empty()) return;
    // A turn that decided the battle ends it now: the buttons it would give back belong to a battle
    // already over (a press in the frame before the end test would start a turn of the fallen).
    if (auto 结果 = 规则().判断游戏结果()) {
        游戏结束(*结果);
        return;
    }
    for (const char* 名 : {"0", "1", "2", "3"}) 设置按钮(名, true);
    // Has to come after the loop, which enables all four: this disables 1 and 2 again when there
    // is no usable item or the technique can't be paid for.
    更新行动按钮();
    战斗开始 = false;
    if (auto* 状态 = 获取UI<engine::Text>("状态")) 状态->text(std::string(战斗文本::选一个行动));
}

void 战斗::判断游戏结果() {
    if (auto 结果 = 规则().判断游戏结果()) 游戏结束(*结果);
}

void 战斗::游戏结束(int32_t v) {
    // Both the last landing and the per-frame test can report the same result; the flag keeps
    // rewards and events from being given twice.
    if (已结束_) return;
    已结束_ = true;
    stop_all_routines();
    const 战果 果 = 规则().游戏结束(v);
    发声(v == 1 ? 声响::胜利 : 声响::战败);
    if (v == 0 || v == 1) 震动(v == 1 ? 震感::胜利 : 震感::败北);
    来到(场合::地点);
    auto& 事件中心 = 事件脚本::单例();
    if (v == 0) {
        for (const auto& r : 果.阵亡) 事件中心.触发事件("阵亡", r);
        事件中心.触发事件("玩家阵亡");
    } else {
        资源脚本::单例().玩家()->得灵石(果.灵石);
        // Only the figure passed to the page is clamped: for 3000000000 it gets 2147483647, while
        // the line above credits the unclamped amount.
        通知战斗奖励(static_cast<int32_t>(std::clamp<int64_t>(果.灵石, INT32_MIN, INT32_MAX)), 搜刮道具);
        for (const auto& r : 果.阵亡) 事件中心.触发事件("阵亡", r);
    }
    事件中心.触发事件("灵石");
    事件中心.触发事件("更新玩家属性");
    通知反抗结果(v);
    const 战果告示 告示 =
        战果文字(v, v == 1 ? 果.灵石 : 0, v == 1 ? 搜刮道具.get() : nullptr, 阵亡名单(队伍[1]));
    记一行(战果行(告示));
    if (auto* 页 = zy.get()) 显示战果(页->node(), 告示);
    关闭面板();
}

void 战斗::通知战斗奖励(int32_t 灵石, std::shared_ptr<道具> dj) {
    if (auto* 页 = zy.get()) 页->战斗奖励(灵石, std::move(dj));
}

void 战斗::通知反抗结果(int32_t v) {
    if (auto* 页 = zy.get()) 页->反抗结果(v);
}

void 战斗::通知逃跑成功() {
    来到(场合::地点);
    if (auto* 页 = zy.get()) 页->逃跑成功();
}
