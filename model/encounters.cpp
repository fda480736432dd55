// The encounters of an adult year: ten events tried in the order of 遭遇表, the first that happens
// decides the year. An event whose pick finds no record at this place does not happen; the draws
// it made stay made.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "model/item_filters.hpp"
#include "model/errors.hpp"
#include "model/place.hpp"
#include "model/player.hpp"
#include "model/random_helpers.hpp"
#include "model/year_parts.hpp"

namespace {

// The bounds of the place's 价值范围, read once for the whole chain.
struct 此地 {
    // Held by reference, so the slot's place must stay alive while the chain runs.
    const 地点& 点;
    int32_t 价值1;
    int32_t 价值2;
};

using 筛选 = bool (*)(const 道具&, int32_t, int32_t);

std::shared_ptr<道具> 挑(const 年情形& 情, const 此地& 地, 筛选 条件) {
    return 情.挑([&](const 道具& d) { return 条件(d, 地.价值1, 地.价值2); });
}

// 关系1 2 sends the stranger through the friend rules, which pick a realm within the place's 价值
// range. Strength thus follows the place, not the protagonist.
std::shared_ptr<角色> 陌生人(const 年情形& 情) {
    const int32_t 性别 = 情.性别();
    return std::make_shared<角色>(情.表格, 性别, 2, 3);
}

// Leaves the bracket open; the caller closes it with the first character of what it appends, as in
// "）的攻击".
std::string 称呼(const 角色& j) {
    return j.名称 + "（" + j.境界->名称;
}

using 遭遇 = bool (*)(const 年情形&, const 此地&, std::string& 文字);

bool 偶得宝物(const 年情形& 情, const 此地& 地, std::string& 文字) {
    if (!情.中(地.点.获得物品)) return false;
    auto d = 挑(情, 地, 道具筛选::偶得道具);
    // Returning false hands the year to the next event, so 果 and the effects are touched only
    // after this test.
    if (!d) return false;
    情.果.物品 = d;
    情.效果(得道具效果{d, 1});
    情.下一年();
    文字 = "偶然获得一个" + d->名称 + "(" + d->道具品质 + ")";
    return true;
}

bool 驯服宠物(const 年情形& 情, const 此地& 地, std::string& 文字) {
    // Ten pets is the limit. With a full list the || stops before 中, so no chance is drawn, unlike
    // in 学功法机会.
    if (情.主.宠物列表.size() > 9 || !情.中(地.点.驯服宠物)) return false;
    auto d = 挑(情, 地, 道具筛选::灵兽);
    if (!d) return false;
    auto 宠 = std::make_shared<角色>(情.表格, *d);
    情.果.人物 = 宠;
    情.效果(得宠物效果{宠});
    情.下一年();
    文字 = "您获得了一只宠物" + 称呼(*宠) + "）";
    return true;
}

// The chance is drawn even when the technique bag is full.
bool 学功法机会(const 年情形& 情, const 此地& 地, std::string& 文字) {
    const bool 中 = 情.掷() <= 地.点.功法学习;
    if (!中 || 情.主.功法背包.size() > 4) return false;
    const auto& 背包 = 情.主.功法背包;
    auto d = 情.挑([&](const 道具& d) {
        // Compares addresses, not contents: only the very record in the bag is left out, while an
        // equal copy would not be.
        return 道具筛选::可学功法(d, 地.价值1, 地.价值2) &&
               std::none_of(背包.begin(), 背包.end(), [&](const auto& 有) { return 有.get() == &d; });
    });
    if (!d) return false;
    情.果.物品 = d;
    文字 = fmt::format("有一个花费{0}年学习功法{1}（{2}）的机会,是否学习", d->学习时间, d->名称, d->功法品质);
    情.说(文字);
    情.按钮("放弃", 抉择种类::放弃学习);
    情.按钮("学习", 抉择种类::学习);
    // Like the other events that offer a choice between two answers, this returns without calling
    // 下一年 itself.
    return true;
}

bool 商人路过(const 年情形& 情, const 此地&, std::string& 文字) {
    if (!情.中(0.05f)) return false;
    情.说("要不要交易？");
    情.下一年();
    情.按钮("看看货", 抉择种类::看货);
    文字 = "一位载满稀有宝物的商人路过";
    return true;
}

bool 遭人挑衅(const 年情形& 情, const 此地&, std::string& 文字) {
    if (!情.中(0.1f)) return false;
    const auto& z = 情.主;
    auto 恶人 = 陌生人(情);
    情.果.人物 = 恶人;
    // One draw serves all three tests, and a missing person lets it fall through. At 0.15 a living
    // mother gives the family insult; without her a living friend is next, then the partner. Above
    // 0.6, or with nobody suitable, the plain bullying text is used.
    const float r = 情.掷();
    std::string 后缀;
    // The entries are dereferenced untested, so 好友列表 must hold no null pointers.
    const bool 有好友 = std::any_of(z.好友列表.begin(), z.好友列表.end(),
                                    [](const auto& f) { return !f->寿命嘎() && !f->打架嘎(); });
    if ((r <= 0.1f && z.父亲()) || (r <= 0.2f && z.母亲()))
        后缀 = "）侮辱了您的家人";
    else if (r <= 0.4f && 有好友)
        后缀 = "）欺负了您的好友";
    else if (z.道侣 && !z.道侣->寿命嘎() && r <= 0.6f && !z.道侣->打架嘎())
        后缀 = "）骚扰您的另一半";
    情.说("你决定？");
    情.忍或战("忍气吞声", "你选择忍气吞声", "奋起反抗", "你决定奋起反抗", true, {恶人, 0, nullptr});
    文字 = 后缀.empty() ? "您遭到了" + 称呼(*恶人) + "）的霸凌" : 称呼(*恶人) + 后缀;
    return true;
}

bool 遇刺(const 年情形& 情, const 此地&, std::string& 文字) {
    if (!情.中(0.05f)) return false;
    auto 刺客 = 陌生人(情);
    情.果.人物 = 刺客;
    // 突袭 carries the fight directly in the result, so no buttons are added and the player gets no
    // choice.
    情.果.突袭 = 战斗请求{刺客, 0, nullptr};
    文字 = "你遭到了" + 称呼(*刺客) + "）的攻击";
    return true;
}

bool 发现野兽(const 年情形& 情, const 此地& 地, std::string& 文字) {
    if (!情.中(地.点.发现野兽)) return false;
    auto d = 挑(情, 地, 道具筛选::灵兽);
    if (!d) return false;
    auto 兽 = std::make_shared<角色>(情.表格, *d);
    情.果.人物 = 兽;
    文字 = "发现了一群" + 称呼(*兽) + "）";
    // 文字 becomes the headline, while the question is added only to the spoken line.
    情.说(文字 + ",你选择？");
    情.忍或战("无视", "你决定无视", "狩猎", "你决定狩猎", true, {兽, 0, nullptr});
    return true;
}

bool 野兽袭击(const 年情形& 情, const 此地& 地, std::string& 文字) {
    if (!情.中(地.点.野兽攻击)) return false;
    auto d = 挑(情, 地, 道具筛选::灵兽);
    if (!d) return false;
    auto 兽 = std::make_shared<角色>(情.表格, *d);
    情.果.人物 = 兽;
    情.果.突袭 = 战斗请求{兽, 0, nullptr};
    文字 = "您遭到了一群" + 称呼(*兽) + "）的攻击";
    return true;
}

bool 稀有灵兽护宝(const 年情形& 情, const 此地& 地, std::string& 文字) {
    if (!情.中(0.05f)) return false;
    auto d = 挑(情, 地, 道具筛选::稀有灵兽);
    if (!d) return false;
    auto 兽 = std::make_shared<角色>(情.表格, *d);
    auto 宝 = 挑(情, 地, 道具筛选::宝物);
    // The beast has already been built, so its draws are spent even when no treasure fits. 果 is
    // filled only once both exist, so a failed attempt leaves no trace for the next event.
    if (!宝) return false;
    情.果.人物 = 兽;
    情.果.物品 = 宝;
    文字 = "附近发现一只非常稀有的(" + 兽->名称 + ")(" + 兽->境界->名称 + "),守护着一件宝物";
    情.说(文字 + ",你选择？");
    // The treasure travels inside the fight request, along with a 1 where an ordinary hunt passes
    // 0.
    情.忍或战("无视", "你决定无视", "狩猎", "你决定狩猎", true, {兽, 1, 宝});
    return true;
}

bool 修士走火入魔(const 年情形& 情, const 此地& 地, std::string& 文字) {
    if (!情.中(0.05f)) return false;
    // The cultivator is drawn before the technique is picked; swapping the two would change the
    // draws both receive.
    auto 修士 = 陌生人(情);
    auto 功 = 挑(情, 地, 道具筛选::禁忌功法);
    if (!功) return false;
    情.果.人物 = 修士;
    情.果.物品 = 功;
    情.忍或战("躲远点", "您选择躲远点", "挑战他", "您选择挑战他", true, {修士, 1, 功});
    文字 = "附近有一位（" + 修士->境界->名称 + "）修士修炼" + 功->名称 + "（" + 功->功法品质 +
           "）走火入魔，四处攻击他人";
    return true;
}

// The order is part of the odds: an event gets its chance only when all those before it have
// failed, so moving an entry shifts the real frequency of the others.
constexpr std::array<遭遇, 10> 遭遇表{偶得宝物, 驯服宠物, 学功法机会, 商人路过,     遭人挑衅,
                                      遇刺,     发现野兽, 野兽袭击,   稀有灵兽护宝, 修士走火入魔};

}  // namespace

std::string 奇遇规则(const 年情形& 情) {
    if (!情.槽.地点) throw 规则错误("当前存档没有地点");
    // Both bounds are computed before the first event, so every filter in the chain sees the same
    // range.
    const 此地 地{*情.槽.地点, 情.槽.地点->价值1(), 情.槽.地点->价值2()};
    std::string 文字;
    for (遭遇 事 : 遭遇表)
        if (事(情, 地, 文字)) return 文字;
    情.下一年();
    return "无事发生";
}
