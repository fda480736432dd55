// The front screens' templates parse, draw at two window sizes and have every node name the code
// looks up.
#include <gtest/gtest.h>

#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "screens/startup.hpp"

TEST(前台模板, 名称齐全且能绘制) {
    声明前台模板名称();
    const std::vector<std::string> 我的 = {"面板/首页",   "面板/存档", "UI/存档按钮",
                                           "UI/选项按钮", "UI/输入框", "UI/删档按钮"};
    for (const auto& 问题 : engine::check_templates(XIANLU_SOURCE_ASSETS, 模板目录)) {
        for (const auto& 名 : 我的)
            if (问题.find(名) != std::string::npos) ADD_FAILURE() << 问题;
    }
}
