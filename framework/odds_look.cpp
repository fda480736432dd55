/*
 * Turns an odds estimate into words and a colour for the screen and runs it in slices; an empty
 * optional means the figure is not in yet and gets a text and colour of its own.
 */
#include "framework/odds_look.hpp"

#include <fmt/format.h>
#include "framework/texts.hpp"

#include "model/character.hpp"

using namespace fmt::literals;

std::string 胜算文字(const std::optional<int32_t>& 百分比) {
    return 百分比 ? fmt::format(框架文本::胜算约, "percent"_a = *百分比) : std::string(框架文本::胜算估算中);
}

std::string 对阵文字(const 角色& 敌人, const 角色& 主角) {
    auto 境 = [](const 角色& r) { return r.境界 ? r.境界->名称 : std::string(); };
    return fmt::format(框架文本::对阵, "enemy"_a = 境(敌人), "me"_a = 境(主角));
}

engine::Color 胜算颜色(const std::optional<int32_t>& 百分比) {
    // Pale enough for the dark look; the paper look turns their lightness over into dark inks.
    static constexpr engine::Color 色[] = {{0xc3, 0xf2, 0xcc, 0xff},
                                           {0xdc, 0xd6, 0xc8, 0xff},
                                           {0xfc, 0xdc, 0xb0, 0xff},
                                           {0xff, 0x9a, 0x8e, 0xff}};
    // 胜算等级 indexes the table directly, so its result must stay within 0 to 3.
    return 百分比 ? 色[胜算等级(*百分比)] : engine::Color{0xc9, 0xce, 0xd6, 0xff};
}

engine::Routine 分帧估算(std::shared_ptr<胜算估算> 估, std::function<void(int32_t)> 写, bool 等齐,
                         int32_t 每帧场数) {
    // The first slice runs before any wait, so an estimate finished by it is written at once.
    while (!估->推进(每帧场数)) {
        if (等齐)
            co_await engine::seconds(1.0f / 60);
        else
            co_await engine::next_frame();
    }
    写(估->结果().百分比());
}
