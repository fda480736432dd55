/*
 * Reads either end of a place's value range through 解析范围, which does not compare them.
 */
#include "model/place.hpp"

#include "model/range.hpp"

int32_t 地点::价值1() const {
    return 解析范围(价值范围).最小;
}
int32_t 地点::价值2() const {
    return 解析范围(价值范围).最大;
}
