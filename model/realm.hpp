#pragma once
#include <cstdint>
#include <string>

// The realm table's keys run from 0 to this; the last is ascension.
inline constexpr int32_t 最高境界键 = 90;

// Each major realm after 凡人 (key 0) has ten stages: 炼气 keys 1-10, 筑基 11-20, … 渡劫 81-90. The
// major realm of a key, 0 for 凡人, 1 for 炼气 and so on: what counts as a new major realm.
constexpr int32_t 大境界序(int32_t 境界索引) {
    return 境界索引 <= 0 ? 0 : (境界索引 - 1) / 10 + 1;
}

// 境界生成规则: one row of the realm table; its statistics are ranges written min-max.
struct 境界生成规则 {
    int32_t 索引 = 0;
    std::string 名称;
    int32_t 等级 = 0;
    std::string 天赋;
    std::string 血量;
    std::string 灵力;
    std::string 攻击力;
    std::string 防御力;
    std::string 年龄;
    int32_t 价值 = 0;

    bool operator==(const 境界生成规则&) const = default;
};

// 境界: a character's realm, one value rolled from each range of its rule.
struct 境界 {
    int32_t 索引 = 0;
    std::string 名称;
    int32_t 等级 = 0;
    int32_t 天赋 = 0;
    int32_t 血量 = 0;
    int32_t 灵力 = 0;
    int32_t 攻击力 = 0;
    int32_t 防御力 = 0;
    int32_t 年龄 = 0;
    int32_t 价值 = 0;

    境界() = default;
    // Six draws: 天赋, 血量, 灵力, 攻击力, 防御力, 年龄, each uniform over its range, both ends included.
    // Throws 规则错误 naming the rule and field when a range is not min-max with min <= max.
    explicit 境界(const 境界生成规则& 规则);

    bool operator==(const 境界&) const = default;
};
