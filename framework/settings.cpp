/*
 * Turns the preference store's text into a 设置 and back. The readers share one 损坏 flag, which
 * starts from the store's own damaged() and is only ever raised, so one bad key costs its own
 * value and the good ones stay. If it ends up set, 读取设置 sends the mended values through 写入设置
 * before rewriting the store.
 */
#include "framework/settings.hpp"

#include <algorithm>
#include <iostream>

#include "engine/platform.hpp"

namespace {
template <class 选项表, class 值类型>
bool 可选(const 选项表& 表, const 值类型& 值) {
    return std::find(表.begin(), 表.end(), 值) != 表.end();
}

// One key: absent is the default without a word; present but none of its choices is damage.
template <class 选项表>
std::string 读文字(const engine::Preferences& 存储, const std::string& 键, const 选项表& 表,
                   const std::string& 默认, bool& 损坏) {
    if (!存储.has(键)) return 默认;
    std::string 值 = 存储.get_string(键);
    if (可选(表, std::string_view(值))) return 值;
    损坏 = true;
    return 默认;
}

int32_t 读整数(const engine::Preferences& 存储, const std::string& 键, bool& 损坏, auto 可取, int32_t 默认) {
    if (!存储.has(键)) return 默认;
    const std::string 文 = 存储.get_string(键);
    // Only the exact digits are taken: "4x" or " 4" are damage, not 4.
    if (!文.empty() && 文.size() <= 9 &&
        std::all_of(文.begin(), 文.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // At most nine digits get here, so even 999999999 fits int32_t and stol cannot overflow.
        // Leading zeros pass: "04" reads as 4.
        const int32_t 值 = static_cast<int32_t>(std::stol(文));
        if (可取(值)) return 值;
    }
    损坏 = true;
    return 默认;
}
}  // namespace

设置读取结果 读取设置(engine::Preferences& 存储) {
    设置读取结果 结果;
    bool 损坏 = 存储.damaged();
    设置& 值 = 结果.值;
    const 设置 默认;
    值.字号 = 读文字(存储, "字号", 字号选项, 默认.字号, 损坏);
    值.自动速度 = 读整数(
        存储, "自动速度", 损坏, [](int32_t v) { return 可选(自动速度选项, v); }, 默认.自动速度);
    值.战斗节奏 = 读文字(存储, "战斗节奏", 战斗节奏选项, 默认.战斗节奏, 损坏);
    // Switches go through 读整数 as 0 or 1: "2" fails the check, raises 损坏 and yields 0, so false.
    值.减少动画 = 读整数(
                      存储, "减少动画", 损坏, [](int32_t v) { return v == 0 || v == 1; }, 0) == 1;
    值.主题 = 读文字(存储, "主题", 主题选项, 默认.主题, 损坏);
    值.全屏 = 读整数(
                  存储, "全屏", 损坏, [](int32_t v) { return v == 0 || v == 1; }, 0) == 1;
    值.震动 = 读整数(
                  存储, "震动", 损坏, [](int32_t v) { return v == 0 || v == 1; }, 1) == 1;
    if (!损坏) return 结果;
    结果.已恢复默认 = true;
    try {
        写入设置(存储, 值);
        // 写入设置 skips keys whose text already matches, so it may have written nothing; the explicit
        // rewrite does not depend on that.
        存储.rewrite();
    } catch (const std::exception& e) {
        std::cerr << "warning: " << e.what() << "\n";
    }
    return 结果;
}

void 写入设置(engine::Preferences& 存储, const 设置& 值) {
    // Unchanged keys are not written again: each set is a whole write of the file.
    auto 文字 = [&](const std::string& 键, const std::string& v) {
        if (!存储.has(键) || 存储.get_string(键) != v) 存储.set_string(键, v);
    };
    文字("字号", 值.字号);
    文字("自动速度", std::to_string(值.自动速度));
    文字("战斗节奏", 值.战斗节奏);
    文字("减少动画", 值.减少动画 ? "1" : "0");
    文字("主题", 值.主题);
    文字("全屏", 值.全屏 ? "1" : "0");
    文字("震动", 值.震动 ? "1" : "0");
}

float 字号倍数(std::string_view 字号) {
    if (字号 == "大") return 1.2f;
    if (字号 == "特大") return 1.4f;
    // "标准" and any unknown size end here, unscaled.
    return 1.0f;
}
