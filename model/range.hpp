#pragma once
#include <cstdint>
#include <string_view>

// A table range written "min-max": two non-negative decimal integers joined by one hyphen.
struct 整数范围 {
    int32_t 最小 = 0;
    int32_t 最大 = 0;
};

// Throws 规则错误 quoting the text when it is not of that form.
整数范围 解析范围(std::string_view 文本);
