#pragma once
// Text mode in the game's words (the engine's text mode knows no language of its own).
#include "engine/frontends.hpp"

inline engine::TextModeWords 文字模式用语() {
    engine::TextModeWords 用语;
    用语.input = "[输入]";
    用语.no_such_button = "没有这个按钮：";
    用语.no_input_field = "这里没有输入框。";
    用语.several_input_fields = "有几个输入框，请先选一个。";
    return 用语;
}
