// The encounter chain of an adult year: eleven events in a fixed order, the first whose test
// passes decides the year.
#include <fmt/format.h>

#include <algorithm>

#include "data/item_filters.hpp"
#include "framework/registry.hpp"
#include "life/main_page.hpp"
#include "life/year_event.hpp"
#include "model/random_helpers.hpp"
#include "model/records.hpp"

namespace {

// Picks what happens in an adult year by trying events in turn, each behind its own random roll,
// and returns the text of the first that succeeds. A branch that succeeds records its item or
// opponent in 事 where it has one, then leaves the player a button, a choice or a battle to carry
// the year on. A failed roll or an empty pick falls through, so a later event gets its chance only
// in years the earlier ones left open.
float 掷() { return 随机数(0.0f, 1.0f); }

std::shared_ptr<角色> 陌生人() {
    const int32_t 性别 = 随机数(0, 2);
    return std::make_shared<角色>(资源脚本::单例(), 性别, 2, 3);
}

// Leaves the full-width bracket open after the 境界 name, so each caller has to close it, either
// directly or at the head of its own suffix.
std::string 称呼(const 角色& j) { return j.名称 + "（" + j.境界->名称; }

}  // namespace

// A pick that finds no record at this place means the encounter cannot happen; the chain goes on.
std::string 主页::奇遇(const std::shared_ptr<年事>& 事) {
    auto& z = 主角();
    const auto& 点 = *资源脚本::单例().玩家()->地点;
    const int32_t 价值1 = 点.价值1();
    const int32_t 价值2 = 点.价值2();
    auto 挑 = [&](bool (*条件)(const 道具&, int32_t, int32_t)) {
        return 选择道具([&](const 道具& d) { return 条件(d, 价值1, 价值2); });
    };

    if (掷() <= 点.获得物品) {
        if (auto d = 挑(道具筛选::偶得道具)) {
            事->物品 = d;
            start_routine(获得道具(d, 1));
            下一年按钮();
            return "偶然获得一个" + d->名称 + "(" + d->道具品质 + ")";
        }
    }
    // With ten pets the size test fails first and no roll is drawn; with nine, a tenth can still
    // join.
    if (z.宠物列表.size() <= 9 && 掷() <= 点.驯服宠物) {
        if (auto d = 挑(道具筛选::灵兽)) {
            auto 宠 = std::make_shared<角色>(资源脚本::单例(), *d);
            事->人物 = 宠;
            start_routine(获得宠物(宠));
            下一年按钮();
            return "您获得了一只宠物" + 称呼(*宠) + "）";
        }
    }
    {
        // Rolled before the size test, so this step uses up one draw even when five skills are
        // held and none can be offered.
        const bool 中 = 掷() <= 点.功法学习;
        if (中 && z.功法背包.size() <= 4) {
            const auto& 背包 = z.功法背包;
            auto d = 选择道具([&](const 道具& d) {
                return 道具筛选::可学功法(d, 价值1, 价值2) &&
                       std::none_of(背包.begin(), 背包.end(), [&](const auto& 有) { return 有.get() == &d; });
            });
            if (d) {
                事->物品 = d;
                const auto 文字 = fmt::format("有一个花费{0}年学习功法{1}（{2}）的机会,是否学习", d->学习时间, d->名称,
                                              d->功法品质);
                start_routine(相关事件(文字));
                学习抉择(事);
                return 文字;
            }
        }
    }
    if (掷() <= 0.05f) {
        start_routine(相关事件("要不要交易？"));
        下一年按钮();
        // Stands beside 下一年, so trading is optional: 看看货 stocks and opens the shop but does not
        // move the year on.
        创建操作按钮("看看货", [this] { 进货(); });
        return "一位载满稀有宝物的商人路过";
    }
    if (掷() <= 0.1f) {
        auto 恶人 = 陌生人();
        事->人物 = 恶人;
        const float r = 掷();
        std::string 后缀;
        const bool 有好友 = std::any_of(z.好友列表.begin(), z.好友列表.end(),
                                        [](const auto& f) { return !f->寿命嘎() && !f->打架嘎(); });
        // One roll chooses the victim, and a missing victim passes the roll on. With r = 0.05 and
        // no parents, the friends branch is tried next; with r = 0.5 only the partner can match.
        // Above 0.6, or when nobody fits, 后缀 stays empty and the protagonist is the one bullied.
        if ((r <= 0.1f && z.父亲()) || (r <= 0.2f && z.母亲()))
            后缀 = "）侮辱了您的家人";
        else if (r <= 0.4f && 有好友)
            后缀 = "）欺负了您的好友";
        else if (z.道侣 && !z.道侣->寿命嘎() && r <= 0.6f && !z.道侣->打架嘎())
            后缀 = "）骚扰您的另一半";
        start_routine(相关事件("你决定？"));
        忍或战(事, "忍气吞声", "你选择忍气吞声", "奋起反抗", "你决定奋起反抗", true, 0, nullptr);
        return 后缀.empty() ? "您遭到了" + 称呼(*恶人) + "）的霸凌" : 称呼(*恶人) + 后缀;
    }
    if (掷() <= 0.05f) {
        auto 刺客 = 陌生人();
        事->人物 = 刺客;
        // No choice comes first: the fight is entered at once, and the next buttons come from 反抗结果
        // or 逃跑成功 when it ends.
        进入战斗(刺客, 0, nullptr);
        return "你遭到了" + 称呼(*刺客) + "）的攻击";
    }
    if (掷() <= 点.发现野兽) {
        if (auto d = 挑(道具筛选::灵兽)) {
            auto 兽 = std::make_shared<角色>(资源脚本::单例(), *d);
            事->人物 = 兽;
            const std::string 文字 = "发现了一群" + 称呼(*兽) + "）";
            start_routine(相关事件(文字 + ",你选择？"));
            忍或战(事, "无视", "你决定无视", "狩猎", "你决定狩猎", true, 0, nullptr);
            return 文字;
        }
    }
    if (掷() <= 点.野兽攻击) {
        if (auto d = 挑(道具筛选::灵兽)) {
            auto 兽 = std::make_shared<角色>(资源脚本::单例(), *d);
            事->人物 = 兽;
            进入战斗(兽, 0, nullptr);
            return "您遭到了一群" + 称呼(*兽) + "）的攻击";
        }
    }
    if (掷() <= 0.05f) {
        if (auto d = 挑(道具筛选::稀有灵兽)) {
            auto 兽 = std::make_shared<角色>(资源脚本::单例(), *d);
            // 事 is written only once both beast and treasure are found, so a missing treasure
            // leaves nothing behind for the events that follow.
            if (auto 宝 = 挑(道具筛选::宝物)) {
                事->人物 = 兽;
                事->物品 = 宝;
                const std::string 文字 =
                    "附近发现一只非常稀有的(" + 兽->名称 + ")(" + 兽->境界->名称 + "),守护着一件宝物";
                start_routine(相关事件(文字 + ",你选择？"));
                忍或战(事, "无视", "你决定无视", "狩猎", "你决定狩猎", true, 1, 宝);
                return 文字;
            }
        }
    }
    if (掷() <= 0.05f) {
        auto 修士 = 陌生人();
        if (auto 功 = 挑(道具筛选::禁忌功法)) {
            事->人物 = 修士;
            事->物品 = 功;
            忍或战(事, "躲远点", "您选择躲远点", "挑战他", "您选择挑战他", true, 1, 功);
            return "附近有一位（" + 修士->境界->名称 + "）修士修炼" + 功->名称 + "（" + 功->功法品质 +
                   "）走火入魔，四处攻击他人";
        }
    }
    下一年按钮();
    return "无事发生";
}
