/*
 * Decodes a typed name strictly and returns the hint for the first rule it breaks, or an empty
 * string.
 */
#include "screens/name_check.hpp"

#include "screens/texts.hpp"

#include <fmt/format.h>

#include "engine/text_safety.hpp"

using namespace fmt::literals;

namespace {

bool 空白(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string 名字问题(std::string_view 名字, int32_t 上限) {
    const auto 字 = engine::utf8_strict(名字);
    if (!字) return std::string(页面文本::名字无法识别);
    bool 全空 = true;
    for (char32_t c : *字) {
        // Every format character, not only the direction marks: a joiner or tag shows nothing.
        if (engine::is_control_or_format(c)) return std::string(页面文本::名字有控制字符);
        if (!空白(c)) 全空 = false;
    }
    // An empty name never enters the loop, so 全空 is still true and it gets this hint too.
    if (全空) return std::string(页面文本::请先输入名字);
    // Counts code points, not bytes: with 上限 3, three Chinese characters (nine bytes) pass.
    if (上限 > 0 && 字->size() > static_cast<size_t>(上限))
        return fmt::format(页面文本::名字太长, "count"_a = 上限);
    return {};
}
