// The rewarded-video glue: loading, the kind table, the save after a verified reward, the failure paths,
// and the desktop provider's simulated video.
#include "tests/screens/front_fixture.hpp"

#include "framework/config.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Runs the glue on a bare root node with no game panels. Each reward event is noted as a string in
// 收到, so a test can compare exactly what was paid, in order and without duplicates slipping by.
class 广告测试 : public 前台测试 {
  protected:
    广告脚本* 胶水 = nullptr;
    std::vector<std::string> 收到;

    void SetUp() override {
        注册广告指令();
        // The driver comes first because the root node is created in its scene; the provider is
        // set before a test asks for a video.
        d = std::make_unique<engine::TestDriver>(
            engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS});
        auto& 根 = d->scene().root().create_child("运行游戏");
        胶水 = &根.add<广告脚本>();
        胶水->设置提供者(视频);
        资源->gg = *胶水;
        资源->存档 = std::make_shared<存档数据>(5);
        for (const char* 名 :
             {"广告1播放完毕", "广告2播放完毕", "延寿奖励", "广告3播放完毕", "广告4播放完毕", "解锁坐骑"})
            事件->添加监听事件(名, 监听器<>(this, [this, 名 = std::string(名)] { 收到.push_back(名); }));
        事件->添加监听事件("更新属性", 监听器<int32_t, int32_t, std::string>(
                                           this, [this](int32_t a, int32_t b, const std::string& s) {
                                               // The arguments are folded into the text, for
                                               // example "更新属性(0,0,雌雄共体)", so this event fits the
                                               // same list as those without arguments.
                                               收到.push_back(fmt::format("更新属性({0},{1},{2})", a, b, s));
                                           }));
    }
    std::string 最后提示() const { return 视频->提示记录().empty() ? "" : 视频->提示记录().back(); }
};

// The second press repeats the toast but makes no new request and doesn't replace the kind, so the
// one video pays kind 2 and not kind 4.
TEST_F(广告测试, 连按两次只加载一次_类型保持第一次的) {
    胶水->播放广告(2);
    胶水->播放广告(4);
    EXPECT_EQ(视频->请求记录().size(), 1u);
    EXPECT_EQ(视频->提示记录(),
              (std::vector<std::string>{"正在加载广告视频,请稍等几秒", "正在加载广告视频,请稍等几秒"}));
    EXPECT_EQ(视频->日志记录(), std::vector<std::string>{"开始缓存视频"});
    EXPECT_TRUE(胶水->加载广告中);
    EXPECT_EQ(胶水->奖励类型, 2);

    const auto& 请求 = 视频->请求记录()[0];
    EXPECT_EQ(请求.code_id, 配置::激励视频广告位);
    EXPECT_EQ(请求.user_id, 配置::广告用户ID);
    EXPECT_EQ(请求.image_width, 1080);
    EXPECT_EQ(请求.image_height, 1920);
    EXPECT_EQ(请求.reward_name, "金币");
    EXPECT_EQ(请求.reward_amount, 3);
    EXPECT_EQ(请求.media_extra, "media_extra");
    EXPECT_FALSE(请求.express);
    ASSERT_TRUE(请求.video_option);
    EXPECT_TRUE(请求.video_option->muted);

    广告("ok");
    EXPECT_EQ(收到, std::vector<std::string>{"延寿奖励"});
    EXPECT_FALSE(胶水->加载广告中);
}

TEST_F(广告测试, 每种奖励发出其事件并写档) {
    const std::vector<std::pair<int32_t, std::string>> 表{
        {0, "广告1播放完毕"}, {1, "广告2播放完毕"},          {2, "延寿奖励"},
        {3, "广告3播放完毕"}, {4, "广告4播放完毕"},          {5, "更新属性(0,0,雌雄共体)"},
        {6, "解锁坐骑"},      {7, "更新属性(1,0,修仙世家)"}, {8, "更新属性(3,0,天资)"},
    };
    for (const auto& [类型, 事件名] : 表) {
        收到.clear();
        // The file is removed in each round, so finding it afterwards proves that this very reward
        // wrote it, not an earlier one.
        std::filesystem::remove(存档文件());
        const int32_t 数量 = 资源->存档->存档数量;
        胶水->播放广告(类型);
        广告("ok");
        EXPECT_EQ(收到, std::vector<std::string>{事件名}) << 类型;
        // Only kind 0 raises the slot count, by one; reading the file back then shows that the
        // save was written after the raise.
        EXPECT_EQ(资源->存档->存档数量, 数量 + (类型 == 0 ? 1 : 0)) << 类型;
        ASSERT_TRUE(std::filesystem::exists(存档文件())) << 类型;
        EXPECT_EQ(读存档()->存档数量, 资源->存档->存档数量);
    }
    // Outside the table: nothing is paid, the file is still written.
    收到.clear();
    std::filesystem::remove(存档文件());
    胶水->播放广告(9);
    广告("ok");
    EXPECT_TRUE(收到.empty());
    EXPECT_TRUE(std::filesystem::exists(存档文件()));
}

// Kind 0 is used because its payment would show in three places: the event, the slot count and the
// save file.
TEST_F(广告测试, 没看完_提示且不发不写) {
    胶水->播放广告(0);
    广告("skip");
    EXPECT_TRUE(收到.empty());
    EXPECT_EQ(资源->存档->存档数量, 1);
    EXPECT_FALSE(std::filesystem::exists(存档文件()));
    EXPECT_EQ(最后提示(), "奖励广告未播放完成,无法获得奖励");
    EXPECT_FALSE(胶水->加载广告中);
    // The flag belongs to the class, not to this glue, so a value left true would outlast the
    // test.
    EXPECT_FALSE(广告脚本::rewardVideoAdLoadSuccess);
}

TEST_F(广告测试, 加载失败清除加载标记并告诉玩家_之后可再加载) {
    胶水->播放广告(1);
    广告("fail");
    EXPECT_FALSE(胶水->加载广告中);
    EXPECT_EQ(最后提示(), "广告加载失败,请稍后再试");
    胶水->播放广告(3);
    // Two requests in total: the failed one and the new one. The kind also moves from 1 to 3, so
    // the failed video's reward isn't paid later.
    EXPECT_EQ(视频->请求记录().size(), 2u);
    EXPECT_EQ(胶水->奖励类型, 3);
    广告("ok");
    EXPECT_EQ(收到, std::vector<std::string>{"广告3播放完毕"});
    EXPECT_THROW(d->run_line("ad ok"), engine::DriverError);  // nothing pending any more
}

TEST_F(广告测试, 未缓存就展示_提示先加载) {
    胶水->ShowRewardAd();
    EXPECT_EQ(最后提示(), "请先加载广告或等广告加载完成");
    EXPECT_EQ(视频->日志记录().back(), "调试输出...请先加载广告或等广告加载完成");
}

TEST_F(广告测试, 桌面视频_倒计时看完才算_提前关闭不算) {
    // 视频 itself is replaced, so 最后提示 and the log checks below read the desktop provider rather
    // than the scripted one.
    视频 = std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = true, .打印日志 = false});
    胶水->设置提供者(视频);
    // Closed early.
    胶水->播放广告(2);
    d->seconds(1);
    ASSERT_TRUE(可见("广告视频"));
    d->tap("关闭");
    d->frames(1);
    EXPECT_TRUE(收到.empty());
    EXPECT_EQ(最后提示(), "奖励广告未播放完成,无法获得奖励");
    // The toast is already there after one frame; the video node is checked only after a second
    // one.
    d->frames(1);
    EXPECT_FALSE(可见("广告视频"));
    // Watched to the end: verified when the countdown ends; closing afterwards pays nothing more.
    胶水->播放广告(2);
    // Seven seconds outlast the countdown, so the reward arrives while the video is still open.
    d->seconds(7);
    EXPECT_EQ(收到, std::vector<std::string>{"延寿奖励"});
    EXPECT_TRUE(std::filesystem::exists(存档文件()));
    d->tap("关闭");
    d->frames(1);
    // The list isn't cleared after the early close, so a single entry shows both that the first
    // video paid nothing and that closing the second didn't pay twice.
    EXPECT_EQ(收到, std::vector<std::string>{"延寿奖励"});
    const auto& 日志 = 视频->日志记录();
    EXPECT_NE(std::find(日志.begin(), 日志.end(), "调试输出...奖励广告视频展示"), 日志.end());
    EXPECT_NE(std::find(日志.begin(), 日志.end(), "调试输出...奖励广告完成"), 日志.end());
    EXPECT_EQ(日志.back(), "调试输出...奖励广告关闭");
}

}  // namespace
