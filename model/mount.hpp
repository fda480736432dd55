#pragma once
#include <cstdint>
#include <string>

// One row of the mount table.
struct 坐骑行 {
    std::string 名称;
    int32_t 价格 = 0;  // -1: only through a rewarded video
    float 逃跑概率 = 0;
    bool operator==(const 坐骑行&) const = default;
};

// A slot's entry for one mount.
struct 坐骑状态 {
    bool 已解锁 = false;
    int32_t 价格 = 0;
    float 逃跑概率 = 0;
    bool operator==(const 坐骑状态&) const = default;
};
