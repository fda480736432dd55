// The main page's templates hold every name its code looks up, and draw without errors.
#include <gtest/gtest.h>

#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "life/main_page.hpp"

TEST(主页模板, 代码查找的名字都在) {
    主页::声明模板名称();
    std::vector<std::string> 问题;
    for (const auto& 行 : engine::check_templates(XIANLU_SOURCE_ASSETS, 模板目录))
        for (const char* 名 : {"面板/主页", "UI/日志文本", "UI/相关文本", "UI/主页操作按钮"})
            if (行.find(名) != std::string::npos) 问题.push_back(行);
    EXPECT_TRUE(问题.empty()) << ::testing::PrintToString(问题);
}
