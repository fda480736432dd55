// The shared entry templates have every child their users look up.
#include "framework/entries.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"

TEST(条目模板, 物品与角色条目的子节点) {
    engine::TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
    engine::Node& 列表 = d.show(std::make_unique<engine::Node>("列表"));
    物品条目 物 = 新建物品条目(列表);
    角色条目 角 = 新建角色条目(列表);
    EXPECT_EQ(列表.child_count(), 2u);
    EXPECT_EQ(&物.节点, &列表.child(0));
    EXPECT_EQ(物.节点.local_scale().x, 1);
    EXPECT_EQ(物.使用.label(), "使用");
    EXPECT_EQ(物.丢弃.label(), "丢弃");
    EXPECT_EQ(角.按钮.label(), "绝交");
    物.介绍.plain("青锋剑");
    d.frames(1);
    EXPECT_EQ(d.text("财富物品/介绍"), "青锋剑");

    // A named entry can be reached by its name.
    物品条目 丹 = 新建物品条目(列表, "筑基丹");
    丹.介绍.plain("筑基丹×1");
    d.frames(1);
    EXPECT_EQ(d.text("筑基丹/介绍"), "筑基丹×1");
}
