#pragma once
// The kinds of rewarded video, 播放广告's argument, and the event each kind raises once its video is
// verified. Read the table rather than the numbers: the event names are not the kinds plus one (kind 1
// raises "广告2播放完毕", kind 3 "广告3播放完毕"), and kinds 5, 7, 8 share "更新属性".
#include <array>
#include <cstdint>

enum class 广告种类 : int32_t {
    解锁存档 = 0,  // one more save slot
    复活 = 1,      // the protagonist, fallen in battle
    延寿 = 2,      // the protagonist, a hundred years more
    同伴复活 = 3,  // a relative, friend, partner or pet fallen in battle
    同伴延寿 = 4,  // one of them, dead of old age
    雌雄共体 = 5,  // creation's premium sex
    解锁坐骑 = 6,
    修仙世家 = 7,  // creation's premium origin
    天资 = 8,      // creation's premium aptitude
};

struct 广告奖励 {
    广告种类 种类;
    const char* 事件;
    // For "更新属性"(操作索引, 属性索引, 属性内容): the creation choice the video pays for; else null.
    int32_t 操作索引 = -1;
    int32_t 属性索引 = 0;
    const char* 属性内容 = nullptr;
};

inline constexpr std::array<广告奖励, 9> 广告奖励表{{
    {广告种类::解锁存档, "广告1播放完毕"},
    {广告种类::复活, "广告2播放完毕"},
    {广告种类::延寿, "延寿奖励"},
    {广告种类::同伴复活, "广告3播放完毕"},
    {广告种类::同伴延寿, "广告4播放完毕"},
    {广告种类::雌雄共体, "更新属性", 0, 0, "雌雄共体"},
    {广告种类::解锁坐骑, "解锁坐骑"},
    {广告种类::修仙世家, "更新属性", 1, 0, "修仙世家"},
    {广告种类::天资, "更新属性", 3, 0, "天资"},
}};

// The row of a kind; null outside 0..8 (such a kind pays nothing).
inline const 广告奖励* 找广告奖励(int32_t 种类) {
    if (种类 < 0 || static_cast<std::size_t>(种类) >= 广告奖励表.size()) return nullptr;
    return &广告奖励表[static_cast<std::size_t>(种类)];
}

// The video that pays for creation's premium choice of 操作索引 (sex 0, origin 1, aptitude 3); null
// for the others.
inline const 广告奖励* 创建属性的广告(int32_t 操作索引) {
    for (const auto& 行 : 广告奖励表)
        if (行.属性内容 && 行.操作索引 == 操作索引) return &行;
    return nullptr;
}

static_assert(
    [] {
        for (std::size_t i = 0; i < 广告奖励表.size(); ++i)
            if (static_cast<std::size_t>(广告奖励表[i].种类) != i) return false;
        return true;
    }(),
    "广告奖励表 is indexed by kind");
