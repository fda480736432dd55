/*
 * Turns an origin index into fixed ranges through plain branches, and builds the creation text by
 * calling those same functions, so an edited range shows there too.
 */
#include "model/origin.hpp"

#include <fmt/format.h>

#include "model/item_filters.hpp"
#include "model/tables.hpp"

范围 出身天赋范围(int32_t 出身) {
    if (出身 == 0) return {50, 200};
    if (出身 == 1) return {40, 60};
    return {20, 40};
}

范围 出身父母境界范围(int32_t 出身) {
    if (出身 == 0) return {20, 39};
    if (出身 == 1) return {10, 19};
    return {0, 9};
}

std::string 出身说明(const 游戏表格& 表, int32_t 出身, const std::string& 出身名称) {
    const 范围 天赋 = 出身天赋范围(出身), 父母 = 出身父母境界范围(出身);
    auto 境界名 = [&](int32_t k) {
        // A realm key missing from the table is shown as its bare number, because at() would
        // throw.
        return 表.境界生成规则.contains(k) ? 表.境界生成规则.at(k)->名称 : std::to_string(k);
    };
    return fmt::format("{0}　天赋{1}–{2}　父母{3}–{4}　8岁{5}　10岁{6}", 出身名称, 天赋.低, 天赋.高,
                       境界名(父母.低), 境界名(父母.高), 道具筛选::补药品质(出身),
                       道具筛选::传授功法品质(出身));
}
