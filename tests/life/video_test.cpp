// The page's rewarded videos through the glue and the desktop provider, answered by "ad ok".
#include "tests/life/life_fixture.hpp"

#include "ads/ad_glue.hpp"
#include "ads/desktop_provider.hpp"
#include "engine/button.hpp"

namespace {

std::shared_ptr<角色> 好友(std::string 名称, int32_t 年龄, int32_t 年龄上限) {
    auto c = std::make_shared<角色>();
    c->名称 = std::move(名称);
    c->关系1 = 2;
    c->关系2 = 3;
    c->境界 = 掷境界(资源脚本::单例(), 0);
    c->_血量上限 = c->_血量 = 50;
    c->_年龄 = 年龄;
    c->_年龄上限 = 年龄上限;
    return c;
}

}  // namespace

struct 视频测试 : 主页测试 {
    std::shared_ptr<桌面激励视频> 视频 =
        std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    视频测试() {
        注册广告指令();
        auto& 胶水 = d.scene().root().create_child("广告").add<广告脚本>();
        胶水.设置提供者(视频);
        资源->gg = 胶水;
        主->_年龄 = 40;
    }
    engine::Node& 告示(const std::string& 文字) {
        for (auto* 行 : 页->node().find_descendant("相关列表")->children())
            if (行->get<engine::Text>()->plain_text() == 文字) return *行;
        throw std::runtime_error("no line " + 文字);
    }
};

TEST_F(视频测试, 看完延寿视频再给下一年) {
    主->_年龄 = 主->年龄上限() + 1;
    打开();
    const int32_t 前 = 主->_年龄上限;
    d.tap("广告延寿");
    d.run_line("ad ok");
    d.settle();
    EXPECT_EQ(主->_年龄上限, 前 + 主->境界->年龄 + 100);
    EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧", "广告延寿", "下一年"}));
}

TEST_F(视频测试, 输了看复活视频) {
    打开();
    页->反抗结果(0);
    d.settle();
    主->_血量 = 0;
    d.tap("广告复活");
    d.run_line("ad ok");
    d.settle();
    EXPECT_EQ(主->血量(), 主->血量上限());
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    EXPECT_EQ(相关().back(), "你复活了");
}

TEST_F(视频测试, 视频加载中再按别人的复活按钮不改奖励的对象) {
    打开();
    auto 甲 = 好友("甲", 60, 60);  // one year past after the step: an old-age notice
    auto 乙 = 好友("乙", 20, 100);
    主->好友列表 = {乙, 甲};
    d.tap("下一年");
    d.settle();
    事件脚本::单例().触发事件("阵亡", 乙);
    d.settle();
    auto& 甲钮 = 告示("甲(好友)寿终已故,节哀!").at("复活按钮");
    auto& 乙钮 = 告示("乙(好友)阵亡,节哀!").at("复活按钮");
    甲钮.get<engine::Button>()->press();
    乙钮.get<engine::Button>()->press();  // dropped by the glue: its video would pay 甲's kind
    d.run_line("ad ok");
    d.settle();
    EXPECT_EQ(相关().back(), "甲(好友)成功延寿百年");
    EXPECT_FALSE(甲->寿命嘎());
    EXPECT_FALSE(甲钮.active_self());
    EXPECT_TRUE(乙钮.active_self());
}

// A notice's button works while its companion is still around; once the companion has left every
// list it is disabled, plays no video, and no reward pays anyone.
TEST_F(视频测试, 同伴离开后告示的复活按钮失效) {
    打开();
    auto 甲 = 好友("甲", 60, 60);  // one year past after the step, gone the year after
    auto 乙 = 好友("乙", 20, 100);
    主->好友列表 = {乙, 甲};
    d.tap("下一年");
    d.settle();
    事件脚本::单例().触发事件("阵亡", 乙);
    d.settle();
    auto& 甲钮 = *告示("甲(好友)寿终已故,节哀!").at("复活按钮").get<engine::Button>();
    auto& 乙钮 = *告示("乙(好友)阵亡,节哀!").at("复活按钮").get<engine::Button>();

    d.tap("下一年");  // 甲 leaves the list
    d.settle();
    ASSERT_EQ(主->好友列表, std::vector<std::shared_ptr<角色>>{乙});
    EXPECT_FALSE(甲钮.interactable());
    EXPECT_FALSE(甲钮.press());
    EXPECT_TRUE(乙钮.interactable());

    // Ties cut in the middle of a year: the press finds 乙 gone and asks for no video.
    主->好友列表.clear();
    EXPECT_TRUE(乙钮.press());
    EXPECT_FALSE(资源->gg->加载广告中);
    EXPECT_FALSE(乙钮.interactable());
    const auto 身边 = 相关();
    EXPECT_EQ(std::count_if(身边.begin(), 身边.end(),
                            [](const auto& s) {
                                return s.find("成功延寿百年") != std::string::npos ||
                                       s.find("被救了回来") != std::string::npos;
                            }),
              0);
}

TEST_F(视频测试, 视频放完时同伴已离开就不付也不报成功) {
    打开();
    auto 甲 = 好友("甲", 60, 60);
    主->好友列表 = {甲};
    d.tap("下一年");
    d.settle();
    auto& 钮 = 告示("甲(好友)寿终已故,节哀!").at("复活按钮");
    钮.get<engine::Button>()->press();
    ASSERT_TRUE(资源->gg->加载广告中);
    d.tap("下一年");  // the video is still playing; 甲 leaves
    d.settle();
    const int32_t 前 = 甲->_年龄上限;
    d.run_line("ad ok");
    d.settle();
    EXPECT_EQ(甲->_年龄上限, 前);
    EXPECT_NE(相关().back(), "甲(好友)成功延寿百年");
    EXPECT_FALSE(钮.get<engine::Button>()->interactable());
}
