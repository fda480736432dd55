// 一命 on the save-slot panel: chosen at creation (off unless pressed); a slot whose 一命 life has
// ended keeps it to be read, never played, and frees it only when confirmed.
#include "tests/screens/front_fixture.hpp"

#include "screens/life_story.hpp"

namespace {

std::shared_ptr<玩家> 造一生(int32_t 年龄, bool 一命, bool 已了) {
    auto p = std::make_shared<玩家>(资源脚本::单例());
    p->角色 = std::make_shared<角色>();
    p->角色->生成主角(资源脚本::单例());
    p->角色->名称 = "孤舟";
    p->角色->_年龄 = 年龄;
    p->经历.一命 = 一命;
    p->经历.已了 = 已了;
    return p;
}

}  // namespace

TEST_F(前台测试, 一命_创建时可选默认不选_已终之存档只读此生_删除要确认) {
    启动();
    存档数据 根(5);
    根.存档数量 = 3;
    auto 已终 = 造一生(60, true, true);
    已终->经历.编号 = 根.往生.新编号();
    往生记录 r = 此生记事::记录此生(*已终, "寿终");
    根.往生.记下(r);
    根.往生.人生总数 = 1;
    根.存档数组[0] = 已终;
    根.存档数组[1] = 造一生(20, true, false);
    写存档(根);
    打开存档面板();
    const auto 标签 = 存档列表();
    ASSERT_EQ(标签.size(), 4u);
    EXPECT_TRUE(标签[0].starts_with("60岁　") && 标签[0].ends_with("　一命·已终")) << 标签[0];
    EXPECT_TRUE(标签[1].starts_with("20岁　") && 标签[1].ends_with("　一命")) << 标签[1];

    // The ended life: no start, its summary instead (as ended, not "此生至今"), and delete.
    d->tap("存档0");
    d->settle();
    EXPECT_FALSE(可见("1"));
    EXPECT_TRUE(可见("删除存档"));
    d->tap("此生");
    d->settle();
    EXPECT_EQ(d->text("此生/标题"), "此生");
    EXPECT_EQ(d->text("此生/名称"), "孤舟");
    const std::string 详情 = d->text("此生/内容/内容列表/详情");
    EXPECT_NE(详情.find("一命：只此一生\n称号："), std::string::npos) << 详情;
    EXPECT_NE(详情.find("\n评价："), std::string::npos) << 详情;
    d->tap("返回首页");
    d->settle();
    d->tap("存档0");
    d->settle();
    d->tap("删除存档");
    d->settle();
    EXPECT_TRUE(可见("删除后此生将无法找回"));
    d->tap("取消");
    d->settle();
    EXPECT_TRUE(读存档()->存档数组[0]);

    // A 一命 life not ended yet plays on as any other.
    d->tap("存档1");
    d->settle();
    EXPECT_TRUE(可见("1"));
    EXPECT_FALSE(可见("一命"));  // chosen at creation only

    // A new life: the toggle after the last step, off unless pressed, kept with the slot.
    d->tap("存档2");
    d->settle();
    d->tap("男");
    d->settle();
    d->tap("凡人");
    d->settle();
    d->type("输入框", "新人");
    d->tap("确定");
    d->settle();
    d->tap("普通");
    d->settle();
    d->tap("选择");
    d->settle();
    d->tap("就这样");
    d->settle();
    EXPECT_EQ(d->text("一命/t1"), "一命：否");
    EXPECT_FALSE(存档面板()->玩家->经历.一命);
    d->tap("一命");
    EXPECT_EQ(d->text("一命/t1"), "一命：是");
    d->tap("一命");
    d->tap("一命");
    EXPECT_TRUE(存档面板()->玩家->经历.一命);
    d->tap("踏上仙路");
    d->settle();
    EXPECT_TRUE(资源->存档->存档数组[2]->经历.一命);
    EXPECT_TRUE(读存档()->存档数组[0]);  // still there: freed only when confirmed
}
