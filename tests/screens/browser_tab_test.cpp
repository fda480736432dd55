// The home page and the settings in a browser's tab: no way out of the game, a life the tab left
// open goes on in one tap, and the copies kept aside are downloads.
#include "tests/screens/front_fixture.hpp"

#include <algorithm>
#include <fstream>

#include "engine/platform.hpp"

namespace fs = std::filesystem;

namespace {

class 标签页测试 : public 前台测试 {
  protected:
    fs::path 目录;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-tab-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
    }
    void TearDown() override {
        d.reset();
        fs::remove_all(目录);
    }
    // The page comes back (a reload): a new scene over the same data dir.
    void 重新打开(bool 标签页 = true) {
        d.reset();
        资源脚本::替换单例(std::make_unique<资源脚本>());
        事件脚本::替换单例(std::make_unique<事件脚本>());
        启动({540, 1080}, 目录, 标签页);
    }
    void 进入存档0() {
        d->tap("开始修仙");
        d->settle();
        d->tap("存档0");
        d->settle();
        d->tap("踏上仙路");
        d->settle();
        ASSERT_TRUE(资源->面板字典.contains("主页"));
    }
};

TEST_F(标签页测试, 首页_标签页里没有退出游戏_桌面没有继续上次) {
    for (const bool 标签页 : {false, true}) {
        重新打开(标签页);
        EXPECT_EQ(可见("退出游戏"), !标签页) << 标签页;
        EXPECT_FALSE(可见("继续上次")) << 标签页;  // no life was left open
        EXPECT_TRUE(可见("开始修仙") && 可见("往生录") && 可见("设置")) << 标签页;
    }
}

TEST_F(标签页测试, 重新打开后继续上次一按回到那条命_正常离开后不再提供) {
    启动({540, 1080}, 目录, true);
    写存档(一条命的存档(12));
    进入存档0();
    d->frames(5);
    重新打开();
    ASSERT_TRUE(可见("继续上次"));
    d->tap("继续上次");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));
    EXPECT_FALSE(资源->面板字典.contains("存档"));
    EXPECT_EQ(资源->存档->当前存档索引, 0);
    EXPECT_EQ(资源->存档->存档数组[0]->角色->名称, "旧人");
    EXPECT_FALSE(可见("继续上次"));  // offered once

    // Left by its own way out: nothing is left open.
    d->tap("返回");
    d->settle();
    d->tap_if("确定");
    d->settle();
    ASSERT_FALSE(资源->面板字典.contains("主页"));
    重新打开();
    EXPECT_FALSE(可见("继续上次"));
}

TEST_F(标签页测试, 继续上次时存档有话要说_停在存档列表) {
    启动({540, 1080}, 目录, true);
    写存档(一条命的存档(12));
    进入存档0();
    d->frames(5);
    d.reset();
    // The save is damaged since: the backup is read, and the player must be told so.
    std::ofstream(存档路径(目录), std::ios::trunc) << "{不是存档";
    重新打开();
    d->tap("继续上次");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
    ASSERT_NE(存档面板(), nullptr);
    EXPECT_FALSE(d->text("存档提示").empty());
}

TEST_F(标签页测试, 设置_留存的存档逐份下载) {
    启动({540, 1080}, 目录, true);
    d->seconds(2.5);
    d->tap("设置");
    d->settle();
    ASSERT_TRUE(可见("下载留存的存档"));
    EXPECT_FALSE(可见("导入路径"));
    // The browser keeps its own full screen: the phone's buzz in its place.
    EXPECT_FALSE(可见("全屏"));
    EXPECT_TRUE(可见("震动"));
    d->tap("下载留存的存档");
    EXPECT_EQ(d->scene().visible_toasts(), std::vector<std::string>{"没有留存的存档"});

    const fs::path 存档目录 = 存档路径(目录).parent_path();
    std::ofstream(存档目录 / "cd.txt.damaged-20270104-100000") << "坏了";
    std::ofstream(存档目录 / "cd.txt.before-import-20270104-100500") << "{}";
    std::ofstream(存档目录 / "cd.txt.bak") << "{}";  // the backup is no copy kept aside
    d->seconds(2.5);
    d->tap("下载留存的存档");
    EXPECT_EQ(d->scene().visible_toasts(), std::vector<std::string>{"已下载 2 份留存的存档"});
    std::vector<std::string> 下载;
    for (const auto& e : fs::directory_iterator(目录 / "export"))
        下载.push_back(e.path().filename().string());
    std::sort(下载.begin(), 下载.end());
    ASSERT_EQ(下载.size(), 2u);
    EXPECT_NE(下载[0].find("cd.txt.before-import-20270104-100500"), std::string::npos);
    EXPECT_NE(下载[1].find("cd.txt.damaged-20270104-100000"), std::string::npos);
}

}  // namespace
