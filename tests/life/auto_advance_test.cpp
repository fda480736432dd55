// Auto-advance on the main page: it presses 下一年 alone, at its pace, and stops where the player is
// asked something, saying why.
#include <gtest/gtest.h>

#include <functional>
#include <system_error>

#include "engine/driver.hpp"
#include "life/auto_advance.hpp"
#include "save/save_writer.hpp"
#include "tests/life/life_fixture.hpp"

namespace {

struct 自动测试 : 主页测试 {
    engine::Driver::VerbsScope 命令;
    自动测试() { 注册自动指令(); }
    ~自动测试() override { 存档写入器::单例().重来(); }  // the next test meets a disk that takes saves
    std::string 跑(const std::string& 行) {
        const auto 前 = d.output().size();
        d.run_line(行);
        return d.output().substr(前);
    }
};

TEST_F(自动测试, 一条命令过五百年_只按下一年_寿尽而停) {
    主->_年龄 = 20;
    主->_年龄上限 += 520 - 主->年龄上限();
    打开();
    EXPECT_EQ(跑("auto on 8"), "auto: on 8\n");
    EXPECT_EQ(跑("auto wait 100"), "auto: stopped 寿命已不足\n");
    // One year a press, each a quiet one, and the old-age question is left to the player.
    EXPECT_GT(主->_年龄, 500);
    const auto 行 = 日志();
    for (int i = 1; i < static_cast<int>(行.size()) - 1; ++i)
        ASSERT_EQ(行[i], std::to_string(21 + i - 1) + "岁：无事发生") << i;
    EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧", "广告延寿"}));
    EXPECT_TRUE(资源->面板字典.contains("主页"));
    // The pace: eight years a second.
    EXPECT_NEAR(d.scene().time(), (主->_年龄 - 20) / 8.0, 1.0);
}

TEST_F(自动测试, 停在问玩家的地方并说明原因) {
    struct 例 {
        const char* 原因;
        std::function<void(自动测试&)> 布置;
    };
    const std::vector<例> 例子{
        {"遇到抉择",
         [](自动测试& t) {
             t.随机.排({1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 1});
         }},
        {"商人来访",
         [](自动测试& t) {
             t.随机.排({1, 1, 1, 1, 1, 1, 0.05f});
             t.掷(20);
         }},
        {"寿命已不足", [](自动测试& t) { t.主->_年龄上限 += t.主->_年龄 - t.主->年龄上限(); }},
        {"面板已打开", [](自动测试& t) { t.页->打开财富面板(); }},
        {"地图已打开",
         [](自动测试& t) {
             t.d.tap("地图");
             t.d.settle();
         }},
        {"可以飞升", [](自动测试& t) { t.页->节点("飞升面板").set_active(true); }},
        {"存档失败",
         [](自动测试&) {
             存档写入器::单例().换写法([](const std::filesystem::path& 文件, std::string_view) {
                 throw std::system_error(ENOSPC, std::generic_category(), "无法写入 " + 文件.string());
             });
         }},
    };
    for (const auto& 例 : 例子) {
        SCOPED_TRACE(例.原因);
        主->_年龄 = 20;
        主->_年龄上限 = 500;
        打开();
        例.布置(*this);
        跑("auto on 4");
        EXPECT_EQ(跑("auto wait 30"), std::string("auto: stopped ") + 例.原因 + "\n");
        const auto 提示 = d.scene().visible_toasts();
        EXPECT_NE(std::find(提示.begin(), 提示.end(), std::string("自动已停：") + 例.原因), 提示.end());
        // Back to a plain page for the next case.
        存档写入器::单例().换写法(nullptr);
        页->节点("飞升面板").set_active(false);
        页->点击("财富_0");
        if (资源->面板字典.contains("地图")) 资源->面板字典.at("地图")->关闭面板();
        页->关闭面板();
        d.settle();
        随机.浮点.clear();
    }
}

// The toggle beside 下一年: pressed by a finger, the script, Tab and Enter, or the A key, it turns
// auto-advance on and off and reads its state and pace; the year's buttons stay as they were.
TEST_F(自动测试, 下一年旁的自动开关_各种按法都开关_标签说状态与速度) {
    主->_年龄 = 20;
    主->_年龄上限 = 500;
    d.platform().preferences().set_int("自动速度", 4);
    打开();
    auto* 自动 = 页->get<自动推进>();
    auto 标签 = [&] { return d.text("自动"); };
    EXPECT_EQ(标签(), "自动 ×4");
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});

    auto 手指 = [&] {
        const engine::Rect r = 页->节点("自动").world_rect();
        const engine::Vec2 中{r.x + r.w / 2, r.y + r.h / 2};
        d.scene().push({.kind = engine::InputEvent::Kind::pointer_down, .position = 中});
        d.scene().push({.kind = engine::InputEvent::Kind::pointer_up, .position = 中});
        d.frames(1);
    };
    auto 环到它再回车 = [&] {
        for (int i = 0;
             i < 20 && d.scene().focus_ring().focused(d.scene()) != 页->节点("自动").get<engine::Button>();
             ++i)
            d.key(engine::Key::tab);
        d.key(engine::Key::enter);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> 按法{
        {"手指", 手指},
        {"脚本", [&] { 跑("tap 自动"); }},
        {"Tab 与回车", 环到它再回车},
        {"A 键", [&] { d.key(engine::Key::letter_a); }},
    };
    for (const auto& [名, 按] : 按法) {
        SCOPED_TRACE(名);
        按();
        EXPECT_TRUE(自动->开着());
        EXPECT_EQ(标签(), "自动中 ×4");
        EXPECT_TRUE(页->节点("自动").get<engine::Button>()->selected());
        d.seconds(1.1);  // it presses 下一年 alone, at its pace
        EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
        按();
        EXPECT_FALSE(自动->开着());
        EXPECT_EQ(标签(), "自动 ×4");
        EXPECT_FALSE(页->节点("自动").get<engine::Button>()->selected());
    }
    EXPECT_GE(主->_年龄, 20 + 4 * 4);

    // The pace is the settings': a change there shows at once.
    d.platform().preferences().set_int("自动速度", 8);
    d.frames(1);
    EXPECT_EQ(标签(), "自动 ×8");
    EXPECT_EQ(跑("auto on 2"), "auto: on 2\n");
    EXPECT_EQ(标签(), "自动中 ×2");
}

TEST(自动停因, 战斗与询问挡住下一年时停下) {
    自动所见 战斗中{.下一年被挡 = true, .挡住的 = "战斗"};
    EXPECT_EQ(自动停因(战斗中), "进入战斗");
    自动所见 询问{.下一年被挡 = true, .挡住的 = "询问"};
    EXPECT_EQ(自动停因(询问), "有事相询");
    自动所见 复活{.有下一年 = true, .新的复活机会 = true};
    EXPECT_EQ(自动停因(复活), "可以复活");
    自动所见 平常{.有下一年 = true};
    EXPECT_EQ(自动停因(平常), "");
    自动所见 等按钮{};
    EXPECT_EQ(自动停因(等按钮), "");
}

}  // namespace
