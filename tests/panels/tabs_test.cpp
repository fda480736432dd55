// Tab strips: the open tab is shown selected (and is not pressable), an empty tab says so.
#include <gtest/gtest.h>

#include "panel_fixture.hpp"

namespace {
struct 页签 : ::testing::Test, 侧板夹具 {
    // The "暂无" line beside a list (hidden nodes are not in the panel's index: reach it by path).
    bool 显示(const std::string& 视图, const std::string& 名) {
        return 页->节点(视图).at(名).active_in_hierarchy();
    }
};
}  // namespace

TEST_F(页签, 打开的页签画成选中_不可再按也不变暗) {
    页->打开财富面板();
    const char* 名[] = {"财富_1", "财富_2", "财富_3", "财富_4"};
    for (int v = 0; v < 4; ++v) {
        if (v > 0) d.tap(名[v]);  // the first is open already
        for (int k = 0; k < 4; ++k) {
            auto& 钮 = 页->必取UI<engine::Button>(名[k]);
            EXPECT_EQ(钮.selected(), k == v) << v << k;
            EXPECT_EQ(钮.interactable(), k != v) << v << k;
            EXPECT_FALSE(钮.dimmed()) << v << k;
            if (k == v) {
                EXPECT_EQ(钮.current_color(), 钮.selected_color());
            }
        }
    }
    页->打开角色面板();
    EXPECT_TRUE(页->必取UI<engine::Button>("角色_1").selected());
    EXPECT_FALSE(页->必取UI<engine::Button>("角色_2").selected());
}

TEST_F(页签, 空页签显示暂无_最后一件卖掉后也显示) {
    主->装备背包 = {物品(1, 0, "青锋剑", 35)};
    页->打开财富面板();
    d.frames(1);
    EXPECT_FALSE(显示("财富视图", "物品列表暂无"));
    d.tap("财富_2");  // no consumables
    EXPECT_TRUE(显示("财富视图", "物品列表暂无"));
    EXPECT_EQ(d.text("物品列表暂无"), "暂无");
    d.tap("财富_1");
    EXPECT_FALSE(显示("财富视图", "物品列表暂无"));
    EXPECT_TRUE(按("物品列表", 0, "丢弃"));  // sold: the tab is empty now
    d.frames(1);
    EXPECT_TRUE(显示("财富视图", "物品列表暂无"));

    页->打开角色面板();
    d.tap("角色_4");  // no partner
    EXPECT_TRUE(显示("角色视图", "角色列表暂无"));
    d.tap("角色_1");
    EXPECT_FALSE(显示("角色视图", "角色列表暂无"));
}
