#include "screens/looks.hpp"

#include <fmt/format.h>

#include "framework/method_script.hpp"

std::vector<std::string> 掷皮肤(int32_t 性别) {
    bool 男 = 性别 == 1;
    if (性别 == 0) 男 = 方法脚本::随机数(0.0f, 1.0f) <= 0.5f;
    if (男) return {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
    const int32_t n = 方法脚本::随机数(1, 6);
    return {"皮肤/女/头发（后）1", "皮肤/女/头像女1", "皮肤/女/衣服1",
            fmt::format("皮肤/女/头发（女）{0}", n)};
}
