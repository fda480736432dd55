// The code effects of the encounters (the rows of xml/年事.xml in 段 "奇遇"): the picks at the slot's
// place, the characters met and the battles. A pick that finds no record at this place makes its
// row not happen; the draws it made stay made.
#include <algorithm>

#include "model/item_filters.hpp"
#include "model/place.hpp"
#include "model/player.hpp"
#include "model/year_parts.hpp"

namespace {

using 筛选 = bool (*)(const 道具&, int32_t, int32_t);

std::shared_ptr<道具> 挑(const 年情形& 情, 筛选 条件) {
    const 地点& 点 = *情.槽.地点;
    const int32_t 价值1 = 点.价值1(), 价值2 = 点.价值2();
    return 情.挑([&](const 道具& d) { return 条件(d, 价值1, 价值2); });
}

// 关系1 2 sends the stranger through the friend rules, which pick a realm within the place's 价值
// range. Strength thus follows the place, not the protagonist.
std::shared_ptr<角色> 陌生人(const 年情形& 情) {
    const int32_t 性别 = 情.性别();
    return std::make_shared<角色>(情.表格, 性别, 2, 3);
}

std::string 品级(const 道具& d) {
    return d.种类索引 == 4 ? d.功法品质 : d.道具品质;
}

// {名} and {境界} of the one met, {物名} and {品质} of the item.
void 记人(年事所得& 得, const 角色& j) {
    得.占位["名"] = j.名称;
    得.占位["境界"] = j.境界->名称;
}
void 记物(年事所得& 得, const 道具& d) {
    得.占位["物名"] = d.名称;
    得.占位["品质"] = 品级(d);
}

}  // namespace

namespace 年事效果 {

bool 偶得(const 年情形& 情, 年事所得& 得) {
    auto d = 挑(情, 道具筛选::偶得道具);
    if (!d) return false;
    情.果.物品 = d;
    情.效果(得道具效果{d, 1});
    记物(得, *d);
    return true;
}

bool 驯宠(const 年情形& 情, 年事所得& 得) {
    auto d = 挑(情, 道具筛选::灵兽);
    if (!d) return false;
    auto 宠 = std::make_shared<角色>(情.表格, *d);
    情.果.人物 = 宠;
    情.效果(得宠物效果{宠});
    记人(得, *宠);
    return true;
}

// Never the technique's own record already in the bag (one studied to the end).
bool 功法机会(const 年情形& 情, 年事所得& 得) {
    const 地点& 点 = *情.槽.地点;
    const int32_t 价值1 = 点.价值1(), 价值2 = 点.价值2();
    const auto& 背包 = 情.主.功法背包;
    auto d = 情.挑([&](const 道具& d) {
        return 道具筛选::可学功法(d, 价值1, 价值2) &&
               std::none_of(背包.begin(), 背包.end(), [&](const auto& 有) { return 有.get() == &d; });
    });
    if (!d) return false;
    情.果.物品 = d;
    得.占位["物名"] = d->名称;
    得.占位["品质"] = d->功法品质;
    得.占位["年"] = std::to_string(d->学习时间);
    return true;
}

// One draw r decides whom the offence is against: the family, a friend, the partner, or none.
bool 挑衅(const 年情形& 情, 年事所得& 得) {
    const auto& z = 情.主;
    auto 恶人 = 陌生人(情);
    情.果.人物 = 恶人;
    const float r = 情.掷();
    const bool 有好友 = std::any_of(z.好友列表.begin(), z.好友列表.end(),
                                    [](const auto& f) { return !f->寿命嘎() && !f->打架嘎(); });
    if ((r <= 0.1f && z.父亲()) || (r <= 0.2f && z.母亲()))
        得.变体 = "家人";
    else if (r <= 0.4f && 有好友)
        得.变体 = "好友";
    else if (z.道侣 && !z.道侣->寿命嘎() && r <= 0.6f && !z.道侣->打架嘎())
        得.变体 = "另一半";
    记人(得, *恶人);
    得.战斗 = 战斗请求{恶人, 0, nullptr};
    return true;
}

bool 遇刺(const 年情形& 情, 年事所得& 得) {
    auto 刺客 = 陌生人(情);
    情.果.人物 = 刺客;
    记人(得, *刺客);
    得.战斗 = 战斗请求{刺客, 0, nullptr};
    return true;
}

bool 野兽(const 年情形& 情, 年事所得& 得) {
    auto d = 挑(情, 道具筛选::灵兽);
    if (!d) return false;
    auto 兽 = std::make_shared<角色>(情.表格, *d);
    情.果.人物 = 兽;
    记人(得, *兽);
    得.战斗 = 战斗请求{兽, 0, nullptr};
    return true;
}

// The beast is picked and made before its treasure; a treasure that finds no record stops the row.
bool 护宝(const 年情形& 情, 年事所得& 得) {
    auto d = 挑(情, 道具筛选::稀有灵兽);
    if (!d) return false;
    auto 兽 = std::make_shared<角色>(情.表格, *d);
    auto 宝 = 挑(情, 道具筛选::宝物);
    if (!宝) return false;
    情.果.人物 = 兽;
    情.果.物品 = 宝;
    记人(得, *兽);
    记物(得, *宝);
    得.战斗 = 战斗请求{兽, 1, 宝};
    return true;
}

bool 走火入魔(const 年情形& 情, 年事所得& 得) {
    auto 修士 = 陌生人(情);
    auto 功 = 挑(情, 道具筛选::禁忌功法);
    if (!功) return false;
    情.果.人物 = 修士;
    情.果.物品 = 功;
    记人(得, *修士);
    得.占位["物名"] = 功->名称;
    得.占位["品质"] = 功->功法品质;
    得.战斗 = 战斗请求{修士, 1, 功};
    return true;
}

}  // namespace 年事效果
