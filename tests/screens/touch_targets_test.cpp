// Every pressable button of every screen reaches at least touch_target_min each way under a finger
// (44 CSS px on a 360 × 640 phone): its own rect, or the reach press_target gives a small one. The
// dense rows named in 仍不足 are still short (their pitch is under the minimum: only a new layout
// mends them); anything else short fails, and so does one of them once it is mended.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/engine.hpp"
#include "tests/life/life_fixture.hpp"
#include "tests/screens/front_fixture.hpp"

namespace {

using 名单 = std::set<std::string>;

// The buttons whose targets fall short, by node name.
名单 太小的(engine::Driver& d) {
    名单 短;
    constexpr float 容差 = 2;  // the measuring step
    for (const auto& t : d.touch_targets())
        if (t.size.x < engine::touch_target_min - 容差 || t.size.y < engine::touch_target_min - 容差)
            短.insert(t.name);
    return 短;
}

// The slot list and the creation options: rows of 118 units.
const 名单 槽{"存档0", "存档1"};
const 名单 槽与选项{"存档0", "存档1", "选项按钮"};
// A side panel's 关闭 over its tabs; on the main page the mount's button over the panel buttons.
名单 侧板(const std::string& 前缀) {
    return {前缀 + "_0", 前缀 + "_4"};
}

struct 屏 {
    const char* 名;
    std::function<void()> 去;
    名单 仍不足;
};

TEST_F(前台测试, 手指够得着首页与它打开的每一屏) {
    启动({360, 640});
    EXPECT_EQ(太小的(*d), 名单{}) << "首页";
    for (const auto& s :
         std::vector<屏>{{"往生录", [&] { d->tap("往生录"); }, {}}, {"设置", [&] { d->tap("设置"); }, {}}}) {
        s.去();
        d->settle();
        EXPECT_EQ(太小的(*d), s.仍不足) << s.名;
        d->key(engine::Key::escape);
        d->tap_if("返回");
        d->settle();
    }
    const std::vector<屏> 步骤{
        {"存档", [&] { d->tap("开始修仙"); }, 槽},
        {"性别", [&] { d->tap("存档0"); }, 槽与选项},
        {"出身", [&] { d->tap("男"); }, 槽与选项},
        {"名字", [&] { d->tap("凡人"); }, 槽},
        {"天赋",
         [&] {
             d->type("输入框", "韩立");
             d->tap("按钮");
         },
         槽与选项},
        {"外形", [&] { d->tap("普通"); }, 槽},
        {"外形选择", [&] { d->tap("选择"); }, {}},
        // The 一命 toggle joins the delete button in the options' list: the same rows.
        {"总览", [&] { d->tap("确定皮肤"); }, 名单{"存档0", "存档1", "一命", "删档按钮"}}};
    for (const auto& s : 步骤) {
        s.去();
        d->settle();
        EXPECT_EQ(太小的(*d), s.仍不足) << s.名;
    }
}

TEST_F(主页测试, 手指够得着主页侧板地图与设置) {
    主->_年龄 = 20;
    打开();
    const 名单 主页仍不足{"坐骑", "2", "3"};
    EXPECT_EQ(太小的(d), 主页仍不足) << "主页";
    const std::vector<屏> 各屏{
        {"人物", [&] { d.tap("人物"); }, 侧板("角色")}, {"财富", [&] { d.tap("财富"); }, 侧板("财富")},
        {"坐骑", [&] { d.tap("坐骑"); }, {}},           {"商店", [&] { 页->打开商店面板(); }, {"商品_0"}},
        {"地图", [&] { d.tap("地图"); }, {}},           {"设置", [&] { d.tap("设置"); }, {}},
    };
    for (const auto& s : 各屏) {
        s.去();
        d.settle();
        EXPECT_EQ(太小的(d), s.仍不足) << s.名;
        d.key(engine::Key::escape);
        d.settle();
    }
}

TEST_F(主页测试, 手指够得着战斗的每个按钮) {
    主->_年龄 = 8;
    主->_攻击 += 20;
    打开();
    掷(9);  // the village bully
    d.tap("奋起反抗");
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("战斗"));
    EXPECT_EQ(太小的(d), 名单{}) << "战斗";
}

}  // namespace
