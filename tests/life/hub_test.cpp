// The page as a hub: leaving and coming back, ascension, keys, displays, and the battle's results.
#include <fmt/format.h>

#include <limits>

#include "tests/life/life_fixture.hpp"

#include "engine/button.hpp"
#include "engine/image.hpp"
#include "life/status_line.hpp"
#include "save/save_file.hpp"

TEST_F(主页测试, 离开再继续时重掷当年) {
    主->_年龄 = 20;
    打开();
    EXPECT_EQ(日志(), std::vector<std::string>{"20岁：无事发生"});
    d.tap("返回");
    d.settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
    // A closed page hears nothing more.
    槽->灵石(5);
    事件脚本::单例().触发事件("阵亡", 主);
    d.settle();

    // Continuing the slot: the stored protagonist, the current age rolled again on a fresh page.
    auto 读 = 读档(存档文件());
    资源->存档 = 读.存档;
    槽 = 资源->存档->存档数组[0];
    主 = 槽->角色;
    EXPECT_EQ(主->_年龄, 20);
    EXPECT_EQ(主->名称, "李青");
    打开();
    EXPECT_EQ(日志(), std::vector<std::string>{"20岁：无事发生"});
    // The stones came after the year's save: the slot keeps what was saved at its start.
    EXPECT_EQ(d.text("顶栏/灵石"), "灵石：0");
}

TEST_F(主页测试, 飞升清空存档位并多记一次) {
    主->_年龄 = 500;
    主->_年龄上限 = 1000;
    打开();
    页->节点("飞升面板").set_active(true);
    d.frames(1);
    d.tap("飞升2");
    d.settle();
    EXPECT_FALSE(页->节点("飞升面板").active_self());
    页->节点("飞升面板").set_active(true);
    d.frames(1);
    d.tap("飞升1");
    d.settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
    auto 读 = 读档(存档文件());
    EXPECT_FALSE(读.存档->存档数组[0]);
    EXPECT_EQ(读.存档->飞升次数, 1);
}

TEST_F(主页测试, 回车与空格按下一年) {
    主->_年龄 = 20;
    打开();
    auto 按键 = [&](engine::Key k) {
        d.scene().push({engine::InputEvent::Kind::key, {}, 0, k});
        d.settle();
    };
    按键(engine::Key::enter);
    EXPECT_EQ(末行(), "21岁：无事发生");
    // A choice is open: the keys leave it to the player.
    随机.排({1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 1});  // breakthrough, friend, willing ×2, four encounters
    按键(engine::Key::space);
    EXPECT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    按键(engine::Key::enter);
    EXPECT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    EXPECT_EQ(主->_年龄, 22);
    // The merchant's year: "下一年" beside "看看货" is still the key's.
    随机.排({1, 1, 1, 1, 1, 1, 0.05f});
    掷(22);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"下一年", "看看货"}));
    // An open side panel leaves the year's buttons uncovered: a press reaches "下一年", and so do the keys.
    页->打开财富面板();
    按键(engine::Key::enter);
    EXPECT_EQ(主->_年龄, 23);
    页->点击("财富_0");
    // Not while the ascension panel (only 飞升 or 留在人间) or the map is over the page.
    页->节点("飞升面板").set_active(true);
    按键(engine::Key::enter);
    按键(engine::Key::space);
    EXPECT_EQ(主->_年龄, 23);
    d.tap("飞升2");
    d.settle();
    d.tap("地图");
    d.settle();
    按键(engine::Key::enter);
    EXPECT_EQ(主->_年龄, 23);
    资源->面板字典.at("地图")->关闭面板();
    d.settle();
    按键(engine::Key::enter);
    EXPECT_EQ(主->_年龄, 24);
}

TEST_F(主页测试, 显示灵石地点坐骑血灵与突破提示) {
    槽->_灵石 = 5'000'000'000LL;
    主->境界 = 掷境界(资源脚本::单例(), 0);
    主->_天赋 = 100;
    主->_血量上限 = 50;
    主->_血量 = 25;
    主->_灵力上限 = 10;
    主->_灵力 = 30;
    打开();
    EXPECT_EQ(d.text("顶栏/灵石"), "灵石：5000000000");
    EXPECT_EQ(d.text("顶栏/地图名称"), "青石村");
    EXPECT_EQ(d.text("人物/属性/坐骑"), "马匹");
    EXPECT_EQ(d.text("人物/属性/突破概率"), "突破概率：5000%");
    EXPECT_EQ(d.text("人物/属性/血量文本"), "25/100");
    EXPECT_EQ(d.text("人物/属性/灵力文本"), "30/30");
    EXPECT_FLOAT_EQ(页->必取UI<engine::Image>("血量2").fill_amount(), 0.25f);
    EXPECT_FLOAT_EQ(页->必取UI<engine::Image>("灵力2").fill_amount(), 1.0f);
    // Text mode's status line says it all in one line.
    EXPECT_EQ(主页状态行(*槽), fmt::format("李青　{0}岁　{1}　血量25/100　灵力30/30　灵石5000000000　青石村",
                                           主->_年龄, 主->境界->名称));
    // The property raises "灵石"; the page listens.
    槽->灵石(7);
    EXPECT_EQ(d.text("顶栏/灵石"), "灵石：7");
}

// The bars follow the protagonist's values through the year's healing and a paid revival.
TEST_F(主页测试, 血条跟着年年恢复与复活) {
    主->境界 = 掷境界(资源脚本::单例(), 0);
    主->_年龄 = 20;
    主->_血量上限 = 50;
    主->_血量 = 25;
    主->_灵力上限 = 10;
    主->_灵力 = 0;
    打开();
    d.tap("下一年");
    d.settle();
    EXPECT_EQ(d.text("人物/属性/血量文本"), "40/100");  // 15 % of the maximum
    EXPECT_EQ(d.text("人物/属性/灵力文本"), "4/30");
    EXPECT_FLOAT_EQ(页->必取UI<engine::Image>("血量2").fill_amount(), 0.4f);

    页->反抗结果(0);
    主->_血量 = 0;
    事件脚本::单例().触发事件("更新玩家属性");  // as the battle does at its end
    事件脚本::单例().触发事件("广告2播放完毕");
    d.settle();
    EXPECT_EQ(d.text("人物/属性/血量文本"), "100/100");
    EXPECT_FLOAT_EQ(页->必取UI<engine::Image>("血量2").fill_amount(), 1.0f);
}

TEST_F(主页测试, 玩家起的名字照原样显示) {
    主->名称 = "<color=#ff0000>红</color>";
    主->境界索引 = 0;
    主->境界 = 掷境界(资源脚本::单例(), 0);
    主->_天赋 = 1;
    主->_年龄 = 20;
    打开();
    随机.排({0.0f});
    d.tap("下一年");
    d.settle();
    EXPECT_TRUE(相关有("<color=#ff0000>红</color>(玩家)突破到境界1"));
}

TEST_F(主页测试, 战斗结果与奖品) {
    主->_年龄 = 20;
    打开();
    页->反抗结果(1);
    d.settle();
    EXPECT_EQ(末行(), "20岁：无事发生,你赢了");
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    页->反抗结果(0);
    d.settle();
    EXPECT_EQ(末行(), "20岁：无事发生,你赢了,你输了");
    EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧", "广告复活"}));
    EXPECT_EQ(相关().back(), "你阵亡了");

    // The paid revival fills the health and offers the next year instead.
    主->_血量 = 0;
    事件脚本::单例().触发事件("广告2播放完毕");
    d.settle();
    EXPECT_EQ(主->血量(), 主->血量上限());
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    EXPECT_EQ(相关().back(), "你复活了");

    const auto 功 = 资源->道具[6];
    页->战斗奖励(30, 功);
    d.settle();
    ASSERT_EQ(主->功法背包.size(), 1u);
    EXPECT_NE(主->功法背包[0], 功);
    EXPECT_EQ(相关().back(), "战斗胜利,获得灵石30,获得功法次品功法(次品功法)");
    // A consumable prize merges only into that very record; an equal one by name gets a new entry.
    const auto 药 = 资源->道具[2];
    页->战斗奖励(0, 药);
    页->战斗奖励(0, 药);
    EXPECT_EQ(主->消耗背包.size(), 2u);
    页->战斗奖励(0, nullptr);
    d.settle();
    EXPECT_EQ(相关().back(), "战斗胜利,获得灵石0,获得补药(下品补药)");
}

TEST_F(主页测试, 得到丹药时按名称与品质叠加) {
    主->_年龄 = 20;
    打开();
    页->start_routine(页->获得道具(资源->道具[2], 20));
    页->start_routine(页->获得道具(资源->道具[2], 20));
    页->start_routine(页->获得道具(资源->道具[3], 1));
    d.settle();
    ASSERT_EQ(主->消耗背包.size(), 2u);
    EXPECT_EQ(主->消耗背包[0]->数量, 40);
    EXPECT_EQ(主->消耗背包[1]->数量, 1);
    EXPECT_EQ(相关(), (std::vector<std::string>{"获得补药(下品补药) * 20", "获得补药(下品补药) * 20",
                                                "获得补药(中品补药)"}));
}

TEST_F(主页测试, 商人进货与空货池) {
    主->_年龄 = 20;
    打开();
    随机.排({1, 1, 1, 1, 1, 1, 0.05f});
    掷(20);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"下一年", "看看货"}));
    随机.整数 = {1, 0, 1, 0, 1, 2, 12, 0, 50, 1, 10, 2, 30, 0, 44};
    // The shop panel belongs to the side panels; whatever it does, the stock is laid in first.
    try {
        d.tap("看看货");
        d.settle();
    } catch (const engine::ContainedError&) {
    }
    ASSERT_EQ(页->商人装备列表.size(), 5u);
    EXPECT_EQ(页->商人装备列表[0]->名称, "布衣");
    EXPECT_NE(页->商人装备列表[0], 资源->道具[1]);
    ASSERT_EQ(页->商人消耗列表.size(), 5u);
    EXPECT_EQ(页->商人消耗列表[0]->道具品质, "极品补药");
    EXPECT_EQ(页->商人消耗列表[0]->数量, 12);
    EXPECT_EQ(页->商人消耗列表[4]->数量, 44);

    std::erase_if(资源->道具, [](const auto& d) { return d->种类名称 == "装备"; });
    try {
        d.tap("看看货");
        d.settle();
    } catch (const engine::ContainedError&) {
    }
    EXPECT_TRUE(页->商人装备列表.empty());
    EXPECT_EQ(页->商人消耗列表.size(), 5u);
}

TEST_F(主页测试, 侧板与地图按钮) {
    主->_年龄 = 20;
    打开();
    d.tap("地图");
    d.settle();
    EXPECT_TRUE(资源->面板字典.contains("地图"));
    资源->面板字典.at("地图")->关闭面板();
    d.settle();
    // Every side panel closes to (-1080, 0), also when it is closed already.
    for (const auto& [开, 关, 板] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"2", "财富_0", "财富"}, {"1", "角色_0", "角色"}, {"坐骑", "坐骑_0", "坐骑面板"}}) {
        页->点击(开);
        EXPECT_NE(页->节点(板).anchored_position(), (engine::Vec2{-1080, 0})) << 板;
        页->点击(关);
        页->点击(关);
        EXPECT_EQ(页->节点(板).anchored_position(), (engine::Vec2{-1080, 0})) << 板;
    }
    页->点击("商品_0");
    EXPECT_EQ(页->节点("商店").anchored_position(), (engine::Vec2{-1080, 0}));
}

TEST_F(主页测试, 获得灵石停在上限不溢出) {
    主->_年龄 = 20;
    打开();
    槽->灵石(std::numeric_limits<int64_t>::max() - 5);
    页->start_routine(页->获得灵石(31));
    d.settle();
    EXPECT_EQ(槽->灵石(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(相关().back(), "获得31灵石");
}

// Before age 11 the map button stays dimmed, and a click on it says when it opens instead of doing
// nothing; from 11 on it opens the map.
TEST_F(主页测试, 十一岁前点地图说明何时开放) {
    主->_年龄 = 10;
    打开();
    auto& 钮 = 页->必取UI<engine::Button>("3");
    ASSERT_FALSE(钮.interactable());
    const engine::Vec2 点 = 钮.node().world_rect().center();
    auto 点一下 = [&] {
        d.scene().push({engine::InputEvent::Kind::pointer_down, 点});
        d.scene().push({engine::InputEvent::Kind::pointer_up, 点});
        d.settle();
    };
    点一下();
    EXPECT_EQ(d.scene().visible_toasts(), (std::vector<std::string>{"十一岁后可以查看地图"}));
    EXPECT_TRUE(钮.dimmed());
    EXPECT_FALSE(资源->面板字典.contains("地图"));
    主->_年龄 = 11;
    页->判断主角年龄是否可点地图();
    点一下();
    EXPECT_TRUE(资源->面板字典.contains("地图"));
}

// 下一年, the page's main action, is drawn in the accent colour; the year's choices are not.
TEST_F(主页测试, 下一年是主行动的颜色) {
    主->_年龄 = 20;
    打开();
    auto* 下一年 = d.find_visible("下一年");
    ASSERT_NE(下一年, nullptr);
    const engine::Button* 钮 = nullptr;
    for (engine::Node* n = 下一年; n && !钮; n = n->parent()) 钮 = n->get<engine::Button>();
    ASSERT_NE(钮, nullptr);
    EXPECT_EQ(钮->normal_color(), engine::look::accent);
    EXPECT_NE(engine::look::button, engine::look::accent);
}

// Between a press and the next year's button, every frame still shows one "下一年" in the row
// (disabled until the next one has arrived): the button never blinks out.
TEST_F(主页测试, 下一年在两年之间不消失) {
    主->_年龄 = 20;
    打开();
    auto 可见的下一年 = [&] {
        std::vector<engine::Button*> 见;
        for (auto* 子 : 页->node().find_descendant("操作按钮列表")->children())
            if (!子->destroy_pending() && 子->active_in_hierarchy() &&
                子->get<engine::Button>()->label() == "下一年")
                见.push_back(子->get<engine::Button>());
        return 见;
    };
    for (int 年 = 0; 年 < 3; ++年) {
        d.tap("下一年");
        int 帧 = 0;
        for (;; ++帧) {
            d.frames(1);
            const auto 见 = 可见的下一年();
            ASSERT_EQ(见.size(), 1u) << "frame " << 帧;
            if (见[0]->interactable()) break;
            ASSERT_LT(帧, 60);
        }
        EXPECT_GT(帧, 0);  // the old one stood, disabled, for at least a frame
        EXPECT_EQ(末行(), std::to_string(21 + 年) + "岁：无事发生");
        EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    }
}
