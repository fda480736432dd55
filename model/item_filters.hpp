#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/item.hpp"

// The item picks of the game's rules, one predicate each, so that the rules and the data validator
// test items the same way. 价值1 and 价值2 are the bounds of the current place's 价值范围.
namespace 道具筛选 {

inline bool 价值在(const 道具& d, int64_t 下限, int64_t 上限) {
    return 下限 <= d.价值 && d.价值 <= 上限;
}

// Encounters of the year at a place.
inline bool 偶得道具(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 价值2) && d.种类索引 < 3;
}
// Tamed pets, sighted beasts and attacking beasts use the same filter.
inline bool 灵兽(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 价值2) && d.分类索引 == 6;
}
// The caller also leaves out the very records that sit in the protagonist's 功法背包.
inline bool 可学功法(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 价值2) && d.分类索引 == 7;
}
inline bool 稀有灵兽(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 30 * int64_t{价值2}) && d.分类索引 == 6;
}
inline bool 宝物(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 30 * int64_t{价值2}) && (d.种类名称 == "装备" || d.种类名称 == "消耗");
}
inline bool 禁忌功法(const 道具& d, int32_t 价值1, int32_t 价值2) {
    return 价值在(d, 价值1, 21 * int64_t{价值2}) && d.种类名称 == "功法";
}
// The merchant's two pools: 种类名称 "装备" and "消耗".
inline bool 商人货物(const 道具& d, int32_t 价值1, int32_t 价值2, std::string_view 种类名称) {
    return 价值在(d, 价值1, 价值2) && d.种类名称 == 种类名称;
}

// Childhood gifts. 境界价值 is the giving parent's realm 价值.
inline bool 父亲赠送武器(const 道具& d, int32_t 境界价值) {
    return d.分类索引 == 0 && d.价值 <= 境界价值;
}
inline bool 母亲赠送防具(const 道具& d, int32_t 境界价值) {
    return d.分类索引 == 1 && d.价值 <= 境界价值;
}
inline bool 母亲赠送宠物(const 道具& d, int32_t 境界价值) {
    return d.分类索引 == 6 && d.价值 <= 境界价值;
}

// The tonic of age 8 and the technique of age 10 are chosen by the protagonist's 出身 (0, 1, other).
inline const char* 补药品质(int32_t 出身) {
    return 出身 == 0 ? "极品补药" : 出身 == 1 ? "中品补药" : "下品补药";
}
inline const char* 传授功法品质(int32_t 出身) {
    return 出身 == 0 ? "次品功法" : 出身 == 1 ? "下品功法" : "上品功法";
}
inline bool 母亲赠送丹药(const 道具& d, int32_t 出身) {
    return d.分类索引 == 3 && d.道具品质 == 补药品质(出身);
}
inline bool 父亲传授功法(const 道具& d, int32_t 出身) {
    return d.分类索引 == 7 && d.功法品质 == 传授功法品质(出身);
}

// Battle equipment: weapon (0), armour (1) or technique (7) within the wearer's realm 价值.
inline bool 战斗装备(const 道具& d, int32_t 分类索引, int32_t 境界价值) {
    return d.分类索引 == 分类索引 && d.价值 <= 境界价值;
}

}  // namespace 道具筛选
