#pragma once
#include <cstdint>
#include <string>

// 道具: one row of the item table, or a copy of one that a character owns.
// Holds no references, so a plain copy is a deep copy.
struct 道具 {
    int32_t 种类索引 = 0;  // 1 equipment, 2 consumable (stacked), 4 technique manual
    int32_t 分类索引 = 0;  // 0 weapon … 6 creature, 7 technique
    std::string 种类名称;
    std::string 分类名称;
    int32_t 索引 = 0;
    std::string 名称;
    std::string 道具品质;
    int32_t 攻击力 = 0;
    int32_t 耐久度 = 0;
    int32_t 耐久度上限 = 0;
    int32_t 价值 = 0;
    std::string 攻击文字;
    int32_t 防御力 = 0;
    int32_t 效力 = 0;
    int32_t 回血 = 0;
    int32_t 回灵 = 0;
    int32_t 伤害 = 0;
    // Creature rows: ranges written min-max.
    std::string 等级;
    std::string 基础血量;
    std::string 基础灵力;
    std::string 基础攻击力;
    std::string 基础防御力;
    std::string 基础年龄;
    int32_t 奖励 = 0;
    std::string 功法品质;
    int32_t 学习时间 = 0;
    int32_t 消耗 = 0;
    int32_t 数量 = 1;

    bool operator==(const 道具&) const = default;
};
