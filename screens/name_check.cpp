/*
 * Decides whether a typed name can be taken by decoding it to code points and testing those, so
 * that the limit counts code points and not bytes. Broken encoding is reported first, then control
 * characters, blankness and length, and the first check that fails gives the hint.
 */
#include "screens/name_check.hpp"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace {

// Decodes UTF-8; nullopt when it is not well formed.
std::optional<std::vector<char32_t>> 码点(std::string_view s) {
    std::vector<char32_t> 结果;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int 长 = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (长 == 0 || i + 长 > s.size()) return std::nullopt;
        // Keeps the payload bits of the lead byte; each further byte adds six. E5 90 8D gives 5,
        // then 0x150, then 0x540D.
        char32_t c = 长 == 1 ? b : 长 == 2 ? (b & 0x1F) : 长 == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < 长; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t >> 6) != 0x2) return std::nullopt;
            c = (c << 6) | (t & 0x3F);
        }
        // Smallest value allowed for each length: one that fits in fewer bytes is refused, as C0
        // 80 is for 0.
        static constexpr char32_t 最小[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < 最小[长] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        结果.push_back(c);
        i += static_cast<size_t>(长);
    }
    return 结果;
}

bool 空白(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool 控制(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string 名字问题(std::string_view 名字, int32_t 上限) {
    const auto 字 = 码点(名字);
    if (!字) return "名字里有无法识别的字符";
    bool 全空 = true;
    for (char32_t c : *字) {
        if (控制(c)) return "名字不能含有控制字符";
        if (!空白(c)) 全空 = false;
    }
    if (全空) return "请先输入名字";
    if (上限 > 0 && 字->size() > static_cast<size_t>(上限)) return fmt::format("名字最多{0}个字", 上限);
    return {};
}
