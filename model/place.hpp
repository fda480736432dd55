#pragma once
#include <cstdint>
#include <string>

// 地点: one row of the place table. Key 0 is where every life starts.
struct 地点 {
    int32_t 索引 = 0;
    std::string 名称;
    int32_t 解锁等级 = 0;
    // Yearly chances, compared with a uniform draw in [0, 1] (happens when the draw is at most the chance).
    float 获得物品 = 0;
    float 驯服宠物 = 0;
    float 功法学习 = 0;
    float 发现野兽 = 0;
    float 野兽攻击 = 0;
    std::string 价值范围;  // "min-max"

    // Parsed afresh on every read; throw 规则错误 when 价值范围 is not min-max.
    int32_t 价值1() const;
    int32_t 价值2() const;

    bool operator==(const 地点&) const = default;
};
