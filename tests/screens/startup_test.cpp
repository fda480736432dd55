// Start-up and the home page.
#include "tests/screens/front_fixture.hpp"

#include "engine/platform.hpp"
#include "framework/config.hpp"
#include "framework/storage_notice.hpp"
#include "screens/home.hpp"

namespace {

TEST_F(前台测试, 启动登记层级广告与首页) {
    启动({1080, 1920});
    ASSERT_EQ(资源->层级.size(), 4u);
    EXPECT_EQ(资源->层级.at(0)->name(), "底层");
    EXPECT_EQ(资源->层级.at(3)->name(), "顶层");
    ASSERT_TRUE(资源->gg);
    // Compares addresses: the script must hold the very provider given at start-up. A script of
    // another type makes the reference cast throw, which also fails the test.
    EXPECT_EQ(&dynamic_cast<广告脚本&>(*资源->gg).提供者(), 视频.get());
    EXPECT_EQ(视频->初始化类名(), 配置::广告SDK类名);
    EXPECT_TRUE(std::filesystem::is_directory(d->platform().data_dir() / "cd"));
    EXPECT_FLOAT_EQ(d->platform().preferences().get_float("宽度缩放"), 1.125f);
    EXPECT_FALSE(资源->道具.empty());  // the tables are in
    EXPECT_TRUE(资源->面板字典.contains("运行游戏"));
    ASSERT_TRUE(资源->面板字典.contains("首页"));
    EXPECT_EQ(资源->面板字典.at("首页")->node().parent(), 资源->层级.at(0).get());
    EXPECT_FALSE(std::filesystem::exists(存档文件()));  // nothing is read or written yet
}

// The first frame: the home page drawn, the tables not yet read.
class 首帧测试 : public 前台测试 {
  protected:
    void SetUp() override {
        注册广告指令();
        d = std::make_unique<engine::TestDriver>(
            engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS});
        构建启动场景(d->scene().root(), 视频);
        for (int i = 0; i < 10 && !资源->面板字典.contains("首页"); ++i) d->frames(1);
        ASSERT_TRUE(资源->面板字典.contains("首页"));
        ASSERT_TRUE(资源->道具.empty());  // drawn without them
    }
};

TEST_F(首帧测试, 数据表在下一帧载入) {
    d->frames(1);
    EXPECT_FALSE(资源->道具.empty());
    EXPECT_TRUE(d->scene().errors().empty());
}

TEST_F(首帧测试, 之前按下的按钮先载入数据表) {
    资源->面板字典.at("首页")->点击("0");  // the slot panel reads saves
    EXPECT_FALSE(资源->道具.empty());
    d->settle();
    EXPECT_NE(存档面板(), nullptr);
    EXPECT_TRUE(d->scene().errors().empty());
}

TEST_F(前台测试, 首页四个按钮) {
    启动();
    // The count before the tap is the baseline: button 1 must leave no further panel open.
    const auto 面板数 = 资源->面板字典.size();
    d->tap("1");
    d->settle();
    EXPECT_EQ(资源->面板字典.size(), 面板数);

    d->tap("2");  // the build's link; empty by default, and then nothing is opened
    EXPECT_EQ(d->platform().opened_links().size(), 配置::加群链接.empty() ? 0u : 1u);

    d->tap("0");
    d->settle();
    // Stops the test here if the panel did not open, since the next lines dereference it.
    ASSERT_NE(存档面板(), nullptr);
    EXPECT_EQ(存档面板()->node().parent(), 资源->层级.at(0).get());
    EXPECT_TRUE(资源->面板字典.contains("首页"));  // stays open below
    // Both panels hang on the same layer, so their sibling indices can be compared directly.
    EXPECT_GT(存档面板()->node().sibling_index(), 资源->面板字典.at("首页")->node().sibling_index());

    d->tap("返回");
    d->settle();
    EXPECT_EQ(存档面板(), nullptr);
    // Checked before the tap on button 3, so the quit request seen afterwards can only come from
    // that button.
    EXPECT_FALSE(d->platform().quit_requested());
    d->tap("3");
    EXPECT_TRUE(d->platform().quit_requested());
}

TEST_F(前台测试, 数据表有误时显示说明并失败) {
    // A copy of the assets with one broken table.
    const auto 副本 =
        std::filesystem::temp_directory_path() / ("xianlu_broken_" + std::to_string(::getpid()));
    std::filesystem::remove_all(副本);
    std::filesystem::copy(XIANLU_SOURCE_ASSETS, 副本, std::filesystem::copy_options::recursive);
    std::ofstream(副本 / "xml" / "坐骑.xml") << "<数据><坐骑 名称=\"马匹\"";
    注册广告指令();
    d = std::make_unique<engine::TestDriver>(engine::TestDriverOptions{.assets_root = 副本});
    构建启动场景(d->scene().root(), 视频);
    EXPECT_THROW(d->settle(), engine::ContainedError);
    EXPECT_EQ(d->text("错误标题"), "数据表有误，游戏无法开始");
    EXPECT_NE(d->text("错误说明").find("坐骑"), std::string::npos);
    // The home page, shown a frame before, is closed (its node goes at the end of the frame).
    EXPECT_TRUE(!资源->面板字典.contains("首页") || 方法脚本::正在销毁(资源->面板字典.at("首页")->node()));
    d.reset();
    std::filesystem::remove_all(副本);
}

}  // namespace

TEST_F(前台测试, 浏览器不保留存储时告知一次) {
    启动();
    d->seconds(2.5);
    d->frames(5);
    EXPECT_TRUE(d->scene().visible_toasts().empty());  // the desktop keeps its files
    // Waiting for that answer leaves the home screen idle: the window sleeps.
    EXPECT_NE(d->scene().idle_seconds(), 0.0);
    engine::report_storage_refused();  // the browser's answer, some frames after start
    d->frames(1);
    EXPECT_EQ(d->scene().visible_toasts(), std::vector<std::string>{存储未保留提示});
    // Outlasts the first notice. Otherwise the empty list at the end could not tell a suppressed
    // second notice from an old one still showing.
    d->seconds(2.5);
    engine::report_storage_refused();
    d->frames(5);
    EXPECT_TRUE(d->scene().visible_toasts().empty());
}

TEST_F(前台测试, 加群链接_没有配置或打不开都有提示) {
    启动();
    struct 例 {
        const char* 链接;
        size_t 打开数;
        std::vector<std::string> 提示;
    };
    // The three cases are no link, a link that is passed on but can't be opened, and one that
    // opens. The second counts as 1 opened link and still shows a toast.
    for (const auto& [链接, 打开数, 提示] :
         {例{"", 0, {"暂未开放玩家群"}}, 例{"tg://join?invite=x", 1, {"无法打开玩家群链接"}},
          例{"https://example.org/join", 1, {}}}) {
        // The platform's list grows over the rounds, so each round compares the difference: the
        // last one goes from 1 to 2 and counts 1.
        const size_t 前 = d->platform().opened_links().size();
        d->seconds(2.5);  // earlier toasts gone
        首页::打开加群链接(链接);
        EXPECT_EQ(d->platform().opened_links().size() - 前, 打开数) << 链接;
        EXPECT_EQ(d->scene().visible_toasts(), 提示) << 链接;
    }
}
