// The side panels' blocks of the main page, the entry templates and the map hold every name the
// panels code looks up, and draw without errors.
#include <gtest/gtest.h>

#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "framework/entries.hpp"
#include "panels/map.hpp"
#include "panels/side_panels.hpp"

TEST(侧板模板, 代码查找的名字都在) {
    声明侧板模板名称();
    声明条目模板名称();
    地图::声明模板名称();
    std::vector<std::string> 问题;
    for (const auto& 行 : engine::check_templates(XIANLU_SOURCE_ASSETS, 模板目录))
        for (const char* 名 : {"面板/主页", "面板/地图", "UI/财富物品", "UI/角色单位", "UI/地图"})
            if (行.find(名) != std::string::npos) 问题.push_back(行);
    EXPECT_TRUE(问题.empty()) << ::testing::PrintToString(问题);
}
