/*
 * Sizes the save's slot array from a checked limit and searches the occupied slots for a life by
 * id, with 0 meaning none.
 */
#include "model/save_data.hpp"

#include "model/errors.hpp"

存档数据::存档数据(int32_t v) : 存档上限(v) {
    if (v < 1) throw 规则错误("存档上限必须至少为 1，而不是 " + std::to_string(v));
    存档数组.resize(static_cast<std::size_t>(v));
}

bool 存档数据::存有此生(int64_t 编号) const {
    if (编号 == 0) return false;
    for (const auto& 槽 : 存档数组)
        if (槽 && 槽->角色 && 槽->经历.编号 == 编号) return true;
    return false;
}
