/*
 * Parses a "min-max" text strictly, and reports failures through one helper that quotes the whole
 * text with a reason. The order of the ends is left to the caller: "9-3" parses as 9 and 3.
 */
#include "model/range.hpp"

#include <charconv>
#include <string>

#include "model/errors.hpp"

namespace {

[[noreturn]] void 不是范围(std::string_view 文本, const char* 原因) {
    throw 规则错误("范围「" + std::string(文本) + "」不是 最小值-最大值 的形式（" + 原因 + "）");
}

int32_t 解析非负整数(std::string_view 片段, std::string_view 文本) {
    if (片段.empty()) 不是范围(文本, "缺少数字");
    // Also refuses signs and spaces. With only digits left, from_chars can fail below just by
    // overflow, as for 2147483648.
    for (char c : 片段)
        if (c < '0' || c > '9') 不是范围(文本, "只能写非负的十进制整数");
    int32_t 值 = 0;
    auto [结尾, 错误] = std::from_chars(片段.data(), 片段.data() + 片段.size(), 值);
    if (错误 != std::errc{} || 结尾 != 片段.data() + 片段.size()) 不是范围(文本, "数字过大");
    return 值;
}

}  // namespace

整数范围 解析范围(std::string_view 文本) {
    auto 横线 = 文本.find('-');
    if (横线 == std::string_view::npos) 不是范围(文本, "没有连字符");
    if (文本.find('-', 横线 + 1) != std::string_view::npos) 不是范围(文本, "连字符多于一个");
    return {解析非负整数(文本.substr(0, 横线), 文本), 解析非负整数(文本.substr(横线 + 1), 文本)};
}
