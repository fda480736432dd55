#pragma once
// Text mode in the game's words (the engine's text mode knows no language of its own).
#include "engine/frontends.hpp"

inline engine::TextModeWords 文字模式用语() {
    engine::TextModeWords 用语;
    用语.input = "[输入]";
    用语.no_such_button = "没有这个按钮：";
    用语.no_input_field = "这里没有输入框。";
    用语.several_input_fields = "有几个输入框，请先选一个。";
    用语.toast = "提示：";
    用语.current = "（当前）";
    用语.help =
        "回车：下一年（有输入框时：确定所填）　l：重看整屏　h：按键一览\n"
        "=文字：把文字填进输入框（名字与按键相同时用）　a：自动　escape：返回\n"
        "主页：n 下一年　1 人物　2 财富　3 地图　m 坐骑　s 设置　0 返回";
    return 用语;
}
