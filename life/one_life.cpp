/*
 * Looks the flag up in the loaded save on each call, caching nothing.
 */
#include "life/one_life.hpp"

#include "framework/registry.hpp"

namespace 一命 {

bool 当前() {
    auto& 资 = 资源脚本::单例();
    if (!资.存档) return false;
    const auto i = 资.存档->当前存档索引;
    if (i < 0 || static_cast<std::size_t>(i) >= 资.存档->存档数组.size()) return false;
    const auto& 槽 = 资.存档->存档数组[static_cast<std::size_t>(i)];
    // An in-range entry can still be null.
    return 槽 && 槽->经历.一命;
}

}  // namespace 一命
