#include "framework/settings.hpp"

#include <algorithm>
#include <iostream>
#include <optional>
#include <type_traits>

#include "engine/platform.hpp"

namespace {

// A value as the store writes it.
std::string 存储文字(std::string_view 值) {
    return std::string(值);
}
std::string 存储文字(int32_t 值) {
    return std::to_string(值);
}
std::string 存储文字(bool 值) {
    return 值 ? "1" : "0";
}

// The stored text as a value of the field's type, when it is one of 选项. Numbers are taken from
// their exact digits only: "4x" or " 4" are no choice, not 4.
template <class 类型, class 选项表>
std::optional<类型> 读出(std::string_view 文, const 选项表& 选项) {
    std::optional<类型> 值;
    if constexpr (std::is_same_v<类型, std::string>) {
        值 = std::string(文);
    } else {
        if (文.empty() || 文.size() > 9 ||
            !std::all_of(文.begin(), 文.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int32_t 数 = static_cast<int32_t>(std::stol(std::string(文)));
        if constexpr (std::is_same_v<类型, bool>) {
            if (数 != 0 && 数 != 1) return std::nullopt;
            值 = 数 == 1;
        } else {
            值 = 数;
        }
    }
    if constexpr (requires { 选项.可取(*值); }) {
        if (!选项.可取(*值)) return std::nullopt;
    } else if (std::find(选项.begin(), 选项.end(), *值) == 选项.end()) {
        return std::nullopt;
    }
    return 值;
}

}  // namespace

设置读取结果 读取设置(engine::Preferences& 存储) {
    设置读取结果 结果;
    bool 损坏 = 存储.damaged();
    // Absent is the default without a word; present but none of its choices is damage.
    设置字段(
        [&](std::string_view 键, auto& 字段, const auto& 选项) {
            const std::string k(键);
            if (!存储.has(k)) return;
            if (auto 值 = 读出<std::remove_reference_t<decltype(字段)>>(存储.get_string(k), 选项))
                字段 = *值;
            else
                损坏 = true;
        },
        结果.值);
    if (!损坏) return 结果;
    结果.已恢复默认 = true;
    try {
        写入设置(存储, 结果.值);
        存储.rewrite();
    } catch (const std::exception& e) {
        std::cerr << "warning: " << e.what() << "\n";
    }
    return 结果;
}

void 写入设置(engine::Preferences& 存储, const 设置& 值) {
    // Unchanged keys are not written again: each set is a whole write of the file.
    设置字段(
        [&](std::string_view 键, const auto& 字段, const auto&) {
            const std::string k(键), v = 存储文字(字段);
            if (!存储.has(k) || 存储.get_string(k) != v) 存储.set_string(k, v);
        },
        值);
}

std::vector<std::string> 设置选项名称() {
    std::vector<std::string> 名;
    const 设置 默认;
    设置字段(
        [&](std::string_view 键, const auto&, const auto& 选项) {
            for (const auto& v : 选项) 名.push_back(std::string(键) + "_" + 存储文字(v));
        },
        默认);
    return 名;
}

std::string 选中选项(const 设置& 值, std::string_view 键) {
    std::string 名;
    设置字段(
        [&](std::string_view k, const auto& 字段, const auto&) {
            if (k == 键) 名 = std::string(k) + "_" + 存储文字(字段);
        },
        值);
    return 名;
}

bool 选用选项(设置& 值, std::string_view 名称) {
    // The panel offers exactly these names; the value is then read as the store would read it back.
    const auto 全部 = 设置选项名称();
    if (std::find(全部.begin(), 全部.end(), 名称) == 全部.end()) return false;
    const auto 分 = 名称.rfind('_');
    const std::string_view 键 = 名称.substr(0, 分), 文 = 名称.substr(分 + 1);
    设置字段(
        [&](std::string_view k, auto& 字段, const auto& 选项) {
            if (k != 键) return;
            if (auto v = 读出<std::remove_reference_t<decltype(字段)>>(文, 选项)) 字段 = *v;
        },
        值);
    return true;
}

float 字号倍数(std::string_view 字号) {
    if (字号 == "大") return 1.2f;
    if (字号 == "特大") return 1.4f;
    return 1.0f;
}
