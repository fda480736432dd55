#pragma once
// The columns of 地点.xml, listed once: the table's reader, the validator and the save file all go by
// this list. A new column is a field of 地点 and one line here; a chance column the save does not
// carry (存档 false) is read from the place table by the slot's place key, so older saves need no
// new format.
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "model/place.hpp"

struct 地点列 {
    std::string_view 名;
    std::variant<int32_t 地点::*, float 地点::*, std::string 地点::*> 指针;
    bool 存档 = true;
};

// Every float column is a yearly chance in [0, 1].
inline const std::array<地点列, 9> 地点列表{{
    {"索引", &地点::索引},
    {"名称", &地点::名称},
    {"解锁等级", &地点::解锁等级},
    {"获得物品", &地点::获得物品},
    {"驯服宠物", &地点::驯服宠物},
    {"功法学习", &地点::功法学习},
    {"发现野兽", &地点::发现野兽},
    {"野兽攻击", &地点::野兽攻击},
    {"价值范围", &地点::价值范围},
}};

// Every column, saved or not, as the record field lists are walked (model/record_fields.hpp): the
// table's reader and the validator see them all; the save only those it carries (地点字段).
template <class V, class T>
void 地点全部列(V& v, T& d) {
    for (const auto& 列 : 地点列表) std::visit([&](auto 指针) { v(列.名, d.*指针); }, 列.指针);
}

// The chance column 名 (null when 名 is no float column).
inline const 地点列* 地点机会列(std::string_view 名) {
    for (const auto& 列 : 地点列表)
        if (列.名 == 名 && std::holds_alternative<float 地点::*>(列.指针)) return &列;
    return nullptr;
}
