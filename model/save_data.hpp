#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/life_record.hpp"
#include "model/player.hpp"

// 存档数据: the root of the save file.
struct 存档数据 {
    int32_t 存档数量 = 1;  // unlocked slots
    int32_t 存档上限 = 0;
    std::vector<std::shared_ptr<玩家>> 存档数组;  // an empty entry is a free slot
    int32_t 当前存档索引 = -1;
    int32_t 飞升次数 = 0;
    往生录 往生;  // the ended lives, kept beside the rules' fields

    // v slots, one unlocked, none chosen. The game passes 5.
    explicit 存档数据(int32_t v);

    void 更新存档数量() { 存档数量 += 1; }
    // A slot still holds the life of id 编号: its record (after 结束吧) is the life so far.
    bool 存有此生(int64_t 编号) const;
};
