// Entering a battle: who fights on each side, with what, and where each stands.
#include <algorithm>

#include "model/battle_rules.hpp"
#include "model/player.hpp"
#include "model/random_helpers.hpp"
#include "model/tables.hpp"

namespace {

bool 已死(const 角色& r) {
    return r.寿命嘎() || r.打架嘎();
}

// A uniform pick among the items passing 条件, in list order; null (and no draw) when none passes.
// Counted, then found by its place: no list of candidates is built (a battle's setup picks a dozen
// times from the whole item table, and the odds before a fight set up hundreds of battles).
template <class 条件>
std::shared_ptr<道具> 随机挑选(RandomSource& 随机, const std::vector<std::shared_ptr<道具>>& 列表,
                               条件&& 合) {
    int32_t 数 = 0;
    for (const auto& d : 列表)
        if (d && 合(*d)) ++数;
    if (数 == 0) return nullptr;
    int32_t 第 = 随机数(随机, 0, 数 - 1);
    for (const auto& d : 列表)
        if (d && 合(*d) && 第-- == 0) return d;
    return nullptr;
}

}  // namespace

std::shared_ptr<角色> 战局::主角() const {
    return 表格_.玩家()->角色;
}

// A table item of the class with a value up to 价值: the table's own record, not a copy.
std::shared_ptr<道具> 战局::表中挑选(int32_t 价值, int32_t 分类) const {
    return 随机挑选(随机_, 表格_.道具, [&](const 道具& d) { return d.价值 <= 价值 && d.分类索引 == 分类; });
}

void 战局::装备(角色& r) const {
    const int32_t 价值 = r.境界->价值;
    r.武器 = 表中挑选(价值, 0);
    r.防具 = 表中挑选(价值, 1);
    r.功法 = 表中挑选(价值, 7);
}

void 战局::判断敌人参战人数(std::shared_ptr<角色> 敌人, int32_t v) {
    敌人->关系2 = 8;
    场_.队伍[0][1] = 敌人;
    // Drawn in every battle, used only in a kind-0 one.
    const int32_t 灵兽数 = 随机数(随机_, 0, 3);
    const int32_t 价值 = 敌人->境界->价值;
    装备(*敌人);

    std::vector<std::shared_ptr<道具>> 灵兽;
    for (const auto& d : 表格_.道具)
        if (d->价值 <= 价值 && d->分类索引 == 6) 灵兽.push_back(d);
    if (v != 0 || 灵兽.empty()) return;
    constexpr int32_t 灵兽格[] = {0, 2, 3};
    for (int32_t k = 0; k < 灵兽数; ++k) {
        auto 行 = 随机挑选(随机_, 灵兽, [](const 道具&) { return true; });
        // The creature rolls its stats itself, from the game's random source and the registry's realm
        // table: the panel hands the rules those same two, so the draws stay in one sequence.
        auto 兽 = std::make_shared<角色>(表格_, *行);
        兽->关系2 = 8;
        场_.队伍[0][灵兽格[k]] = 兽;
    }
}

void 战局::判断玩家方参战人数() {
    auto 主 = 主角();
    auto& 我方 = 场_.队伍[1];
    我方[0] = 主;
    主->武器 = 随机挑选(随机_, 主->装备背包, [](const 道具& d) { return d.分类索引 == 0; });
    主->防具 = 随机挑选(随机_, 主->装备背包, [](const 道具& d) { return d.分类索引 == 1; });

    constexpr int32_t 末格 = 10;  // cell 11 of the own side stays free
    int32_t i = 1;
    for (const auto& 亲 : 主->亲人列表) {
        if (已死(*亲)) continue;
        if (i <= 末格 && 主->年龄() <= 30) {
            装备(*亲);
            我方[i++] = 亲;
        } else {
            const float f = 随机数(随机_, 0.0f, 1.0f);
            if (i <= 末格 && f <= 0.05f) 我方[i++] = 亲;
        }
    }
    if (主->道侣 && !已死(*主->道侣) && i <= 末格) {
        装备(*主->道侣);
        我方[i++] = 主->道侣;
    }
    for (const auto& 友 : 主->好友列表) {
        if (已死(*友)) continue;
        const float f = 随机数(随机_, 0.0f, 1.0f);
        if (i <= 末格 && f <= 0.05f) 我方[i++] = 友;
    }
    auto 宠物 = 主->宠物列表;
    std::stable_sort(宠物.begin(), 宠物.end(),
                     [](const auto& a, const auto& b) { return a->境界->索引 > b->境界->索引; });
    for (const auto& 宠 : 宠物) {
        if (已死(*宠) || i > 末格) continue;
        装备(*宠);
        我方[i++] = 宠;
    }
}

std::vector<入场单位> 战局::初始化队伍(int32_t v) {
    std::vector<入场单位> 入场;
    场_.双方人数[v] = 0;
    for (int32_t 格 = 0; 格 < 战场::格子数; ++格) {
        const auto& r = 场_.队伍[v][格];
        if (!r) continue;
        入场单位 u;
        u.格 = 格;
        u.单位 = r;
        if (auto 话 = 表格_.发言.find(std::string(关系键名(r->关系2)));
            话 != 表格_.发言.end() && !话->second.empty()) {
            const auto& 句 = 话->second;
            u.发言 = 句[static_cast<size_t>(随机数(随机_, 0, static_cast<int32_t>(句.size()) - 1))];
        }
        r->位置 = 格;
        r->阵营 = v;
        // Fallen in an earlier battle the player fled from: it stays fallen. Counted as living it
        // could never be chosen as a target, and the battle would never end.
        u.在场 = r->血量() > 0;
        if (u.在场) 场_.双方人数[v] += 1;
        入场.push_back(std::move(u));
    }
    return 入场;
}
