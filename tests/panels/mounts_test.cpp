// The mounts panel: states and labels, buying, riding, the video unlock.
#include <gtest/gtest.h>

#include "ads/ad_glue.hpp"
#include "ads/desktop_provider.hpp"
#include "panel_fixture.hpp"

namespace {

// The fixture's mount table: 毛驴 10 stones 0.1, 马匹 0 stones 0.2 (ridden), 仙鹤 by video 0.9.
struct 坐骑 : ::testing::Test, 侧板夹具 {
    // Lists the button labels from top to bottom, with "*" after a button that cannot be pressed,
    // so one comparison covers both text and state.
    std::vector<std::string> 标签() {
        std::vector<std::string> 有;
        for (size_t i = 0; i < 条目("坐骑列表").size(); ++i) {
            auto& b = 按钮("坐骑列表", i, "使用");
            有.push_back(b.label() + (b.interactable() ? "" : "*"));
        }
        return 有;
    }
};

}  // namespace

// With 9 stones the donkey's price of 10 is out of reach, so its buy button is disabled. The
// ridden horse's button is disabled as well.
TEST_F(坐骑, 新人生只有马匹已装备) {
    槽->灵石(9);
    d.tap("坐骑");
    EXPECT_EQ(位置("坐骑面板"), (engine::Vec2{0, 80}));
    EXPECT_EQ(标签(), (std::vector<std::string>{"购买*", "已装备*", "广告解锁"}));
    EXPECT_EQ(介绍("坐骑列表", 0), "毛驴　逃跑成功率10%\n\n价格：10灵石");
    EXPECT_EQ(介绍("坐骑列表", 2), "仙鹤　逃跑成功率90%\n\n价格：广告");
    EXPECT_FALSE(按钮("坐骑列表", 0, "丢弃").node().active_self());
    d.tap("坐骑_0");
    EXPECT_EQ(位置("坐骑面板"), (engine::Vec2{-1080, 0}));
}

TEST_F(坐骑, 买下恰好的价钱再骑上) {
    // Exactly the price: buying must be allowed when nothing is left over.
    槽->灵石(10);
    页->打开坐骑面板();
    d.frames(1);
    EXPECT_TRUE(按("坐骑列表", 0, "使用"));
    EXPECT_EQ(槽->灵石(), 0);
    EXPECT_EQ(文字("灵石"), "灵石：0");
    // The bought mount keeps its price and escape chance; only the unlocked flag changes.
    EXPECT_EQ(槽->坐骑列表.at("毛驴"), (坐骑状态{true, 10, 0.1f}));
    EXPECT_EQ(槽->坐骑.first, "马匹");  // buying does not ride
    EXPECT_EQ(标签(), (std::vector<std::string>{"装备", "已装备*", "广告解锁"}));
    // The same button now rides the mount, since its label went from 购买 to 装备.
    EXPECT_TRUE(按("坐骑列表", 0, "使用"));
    EXPECT_EQ(槽->坐骑, (std::pair<std::string, float>{"毛驴", 0.1f}));
    EXPECT_EQ(文字("坐骑"), "毛驴");
    EXPECT_EQ(标签(), (std::vector<std::string>{"已装备*", "装备", "广告解锁"}));
}

// Calls the reward step directly, without a video. The price stays -1 after unlocking, and that is
// why the card still reads 广告.
TEST_F(坐骑, 视频解锁后仍写广告) {
    页->打开坐骑面板();
    d.frames(1);
    // What the press of "广告解锁" leaves for the reward.
    页->当前广告解锁名称 = "仙鹤";
    页->当前广告解锁坐骑 = {true, -1, 0.9f};
    页->解锁坐骑();
    d.frames(1);
    EXPECT_EQ(槽->坐骑列表.at("仙鹤"), (坐骑状态{true, -1, 0.9f}));
    EXPECT_EQ(标签(), (std::vector<std::string>{"购买*", "已装备*", "装备"}));
    EXPECT_EQ(介绍("坐骑列表", 2), "仙鹤　逃跑成功率90%\n\n价格：广告");
}

// The reward may arrive with no mount pending; it must then leave the three entries as they are.
TEST_F(坐骑, 没有要解锁的坐骑时奖励不添条目) {
    页->解锁坐骑();
    EXPECT_EQ(槽->坐骑列表.size(), 3u);
    EXPECT_FALSE(槽->坐骑列表.contains(""));
}

namespace {

// The glue with the desktop provider answered by the test's "ad ok" / "ad skip".
struct 视频坐骑 : 坐骑 {
    // Automatic playing is off, so a video stays open until the test answers it.
    std::shared_ptr<桌面激励视频> 视频 =
        std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    // Sets up the path of a reward: the glue gets the provider, the resources get the glue, and
    // the "解锁坐骑" event is tied to the page's unlock method. Without the listener a watched video
    // would unlock nothing.
    视频坐骑() {
        注册广告指令();
        auto& 胶水 = d.scene().root().create_child("广告").add<广告脚本>();
        胶水.设置提供者(视频);
        资源.资源->gg = 胶水;
        资源.事件->添加监听事件("解锁坐骑", static_cast<主页*>(页), &主页::解锁坐骑);
        页->打开坐骑面板();
        d.frames(1);
    }
};

}  // namespace

// Pressing the button only notes which mount is wanted; the unlock waits for the end of the video.
// The skipped run comes first to show that the mount stays locked and can be asked for again.
TEST_F(视频坐骑, 看完视频才解锁) {
    EXPECT_TRUE(按("坐骑列表", 2, "使用"));
    EXPECT_EQ(页->当前广告解锁名称, "仙鹤");
    EXPECT_EQ(页->当前广告解锁坐骑, (坐骑状态{true, -1, 0.9f}));
    EXPECT_FALSE(槽->坐骑列表.at("仙鹤").已解锁);
    d.run_line("ad skip");
    d.settle();
    EXPECT_FALSE(槽->坐骑列表.at("仙鹤").已解锁);  // not watched to the end
    EXPECT_EQ(标签(), (std::vector<std::string>{"购买*", "已装备*", "广告解锁"}));

    EXPECT_TRUE(按("坐骑列表", 2, "使用"));
    d.run_line("ad ok");
    d.settle();
    EXPECT_EQ(槽->坐骑列表.at("仙鹤"), (坐骑状态{true, -1, 0.9f}));
    EXPECT_EQ(标签(), (std::vector<std::string>{"购买*", "已装备*", "装备"}));
    EXPECT_EQ(介绍("坐骑列表", 2), "仙鹤　逃跑成功率90%\n\n价格：广告");
    // Once unlocked, the button that opened the video rides the mount.
    EXPECT_TRUE(按("坐骑列表", 2, "使用"));
    EXPECT_EQ(槽->坐骑, (std::pair<std::string, float>{"仙鹤", 0.9f}));
}
