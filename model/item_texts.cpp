/*
 * Builds the display texts for items, characters and mounts. The three card functions differ only
 * in the relation label they hand to 角色卡片, which lays out the shared lines from the capped
 * readings. Mount texts rely on 百分比文本, which rounds in decimal digits so that binary fractions do
 * not shift the result.
 */
#include "model/item_texts.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "model/character.hpp"
#include "model/errors.hpp"
#include "model/item.hpp"

std::string 装备加成文本(const 道具& 装备) {
    std::string 加成;
    if (装备.攻击力 > 0) 加成 = fmt::format("攻击力+{0}", 装备.攻击力);
    if (装备.防御力 > 0) 加成 = fmt::format("防御力+{0}", 装备.防御力);
    return 加成;
}

std::string 装备介绍(const 道具& 装备) {
    return fmt::format("{0}　{1}　{2}\n耐久度：{3}/{4}\n价格：{5}灵石", 装备.名称, 装备.道具品质,
                       装备加成文本(装备), 装备.耐久度, 装备.耐久度上限, 装备.价值);
}

// The category decides which single value is shown; categories outside 2 to 5 give an empty text.
std::string 消耗效果文本(const 道具& 消耗) {
    switch (消耗.分类索引) {
        case 2:
            return fmt::format("效力+{0}", 消耗.效力);
        case 3:
            return fmt::format("回血+{0}", 消耗.回血);
        case 4:
            return fmt::format("回蓝+{0}", 消耗.回灵);
        case 5:
            return fmt::format("伤害+{0}", 消耗.伤害);
        default:
            return {};
    }
}

std::string 消耗介绍(const 道具& 消耗) {
    return fmt::format("{0}×{1}　{2}　{3}\n\n价格：{4}灵石", 消耗.名称, 消耗.数量, 消耗.道具品质,
                       消耗效果文本(消耗), 消耗.价值);
}

std::string 功法介绍(const 道具& 功法) {
    return fmt::format("{0}　{1}　消耗：{2}　攻击力：{3}", 功法.名称, 功法.功法品质, 功法.消耗, 功法.伤害);
}

std::string 角色卡片(const 角色& r, const std::string& 关系部分) {
    // Tested first because the realm name is dereferenced below and most of the readings need the
    // realm too.
    if (!r.境界) throw 规则错误("角色「" + r.名称 + "」没有境界，无法显示");
    return fmt::format("{0}{1}　性别：{2}　{3}　天赋：{4}\n", r.名称, 关系部分, r.性别名称(), r.境界->名称,
                       r._天赋) +
           fmt::format("血量：{0}/{1}　攻击力：{2}\n", r.血量(), r.血量上限(), r.攻击()) +
           fmt::format("灵力：{0}/{1}　防御力：{2}\n", r.灵力(), r.灵力上限(), r.防御()) +
           fmt::format("年龄：{0}岁/{1}岁", r._年龄, r.年龄上限());
}

std::string 角色面板卡片(const 角色& r) {
    return 角色卡片(r, "(" + r.关系2名称() + ")");
}

std::string 宠物卡片(const 角色& r) {
    return 角色卡片(r, "(" + r.关系1名称() + ")");
}

std::string 战斗卡片(const 角色& r) {
    // The protagonist (0) and pets or creatures (4) appear without a relation label in battle.
    const bool 无关系 = r.关系1 == 0 || r.关系1 == 4;
    return 角色卡片(r, 无关系 ? std::string() : "(" + r.关系2名称() + ")");
}

std::string 百分比文本(float 值) {
    // Infinity and NaN have no digits to take apart, so they are printed as they are.
    if (!std::isfinite(值)) return fmt::format("{}%", 值);
    // Seven significant digits as d.dddddde±x: the value is D × 10^(x − 6), the percentage D × 10^(x − 4).
    const std::string 科学 = fmt::format("{:.6e}", static_cast<double>(std::fabs(值)));
    const auto e = 科学.find('e');
    int64_t 数字 = 0;
    for (size_t i = 0; i < e; ++i)
        if (科学[i] != '.') 数字 = 数字 * 10 + (科学[i] - '0');
    // For 0.15 the digits are 1500000 and the exponent is -1 - 4 = -5; dividing by 100000 gives
    // 15.
    const int 指数 = std::atoi(科学.c_str() + e + 1) - 4;
    int64_t 百分 = 0;
    if (指数 >= 0) {
        // Seven digits times 10^11 still fit in 64 bits, but 10^12 could overflow, so larger
        // values go through double.
        if (指数 > 11) return fmt::format("{:.0f}%", static_cast<double>(值) * 100);
        百分 = 数字;
        for (int i = 0; i < 指数; ++i) 百分 *= 10;
    } else if (指数 >= -7) {
        int64_t 除数 = 1;
        for (int i = 0; i < -指数; ++i) 除数 *= 10;
        百分 = 数字 / 除数;
        if (2 * (数字 % 除数) >= 除数) ++百分;  // half away from zero
    }
    // A small negative value that rounds to 0 is shown without a minus sign.
    const bool 负 = 值 < 0 && 百分 != 0;
    return fmt::format("{}{}%", 负 ? "-" : "", 百分);
}

std::string 坐骑介绍(const std::string& 名称, int32_t 价格, float 逃跑概率) {
    // A price of -1 marks a mount obtained through an advertisement, so no amount is printed.
    const std::string 价格文本 = 价格 == -1 ? std::string("广告") : fmt::format("{0}灵石", 价格);
    return 名称 + "　逃跑成功率" + 百分比文本(逃跑概率) + "\n\n价格：" + 价格文本;
}
