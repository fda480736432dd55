#include "screens/name_check.hpp"

#include <fmt/format.h>

#include "engine/text_safety.hpp"

namespace {

bool 空白(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string 名字问题(std::string_view 名字, int32_t 上限) {
    const auto 字 = engine::utf8_strict(名字);
    if (!字) return "名字里有无法识别的字符";
    bool 全空 = true;
    for (char32_t c : *字) {
        // Every format character, not only the direction marks: a joiner or tag shows nothing.
        if (engine::is_control_or_format(c)) return "名字不能含有控制字符";
        if (!空白(c)) 全空 = false;
    }
    if (全空) return "请先输入名字";
    if (上限 > 0 && 字->size() > static_cast<size_t>(上限)) return fmt::format("名字最多{0}个字", 上限);
    return {};
}
