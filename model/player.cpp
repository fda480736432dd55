/*
 * Sets up a slot from the tables and sends its changes of 灵石 through one setter, so 得灵石 notifies
 * as well.
 */
#include "model/player.hpp"

#include <limits>

#include "model/errors.hpp"
#include "model/tables.hpp"

玩家::玩家(const 游戏表格& 资源) {
    灵石(0);
    auto 起点 = 资源.地点.find(0);
    if (起点 == 资源.地点.end() || !起点->second) throw 规则错误("地点表中没有键 0（新人生的起点）");
    // Shares the table's record, not a copy of it.
    地点 = 起点->second;
    for (const auto& 行 : 资源.坐骑列表)
        if (!坐骑列表.insert(行.名称, 坐骑状态{false, 行.价格, 行.逃跑概率}))
            throw 规则错误("坐骑表中有两行名为「" + 行.名称 + "」");
    // Needs the list filled above, because it looks up "马匹" there.
    更新坐骑();
}

void 玩家::灵石(int64_t 值) {
    _灵石 = 值;
    if (灵石变动通知) 灵石变动通知();
}

void 玩家::得灵石(int64_t 数量) {
    int64_t 和 = 0;
    // A sum can only overflow when both terms have the same sign, so the sign of 数量 tells which
    // end to hold.
    if (__builtin_add_overflow(_灵石, 数量, &和))
        和 = 数量 > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    灵石(和);
}

void 玩家::更新坐骑() {
    auto 马匹 = 坐骑列表.find("马匹");
    if (马匹 == 坐骑列表.end()) throw 规则错误("坐骑表中没有「马匹」");
    坐骑 = {"马匹", 马匹->second.逃跑概率};
    马匹->second.已解锁 = true;
}
