/*
 * Creates the save root with null slots, refusing a count below 1.
 */
#include "model/save_data.hpp"

#include "model/errors.hpp"

存档数据::存档数据(int32_t v) : 存档上限(v) {
    if (v < 1) throw 规则错误("存档上限必须至少为 1，而不是 " + std::to_string(v));
    存档数组.resize(static_cast<std::size_t>(v));
}
