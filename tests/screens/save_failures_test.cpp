// When the disk lets the game down: a save file it refuses to read, saves that fail, a save folder
// that can't be made, a disk so slow that a read would wait on it. The game goes on, tells the
// player what failed and where, and loses no play.
#include "tests/screens/front_fixture.hpp"

#include "life/main_page.hpp"

#include <stdlib.h>

#include <condition_variable>
#include <mutex>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool 含(const std::string& 文, const std::string& 片) {
    return 文.find(片) != std::string::npos;
}

// A disk that refuses every write as a full one does.
void 磁盘已满() {
    存档写入器::单例().换写法([](const fs::path& 文件, std::string_view) {
        throw std::system_error(ENOSPC, std::generic_category(), "无法写入 " + 文件.string() + ".tmp");
    });
}

TEST_F(前台测试, 读不了的存档文件_像损坏的一样搁置_用备份_存档页完整) {
    启动();
    写存档(一条命的存档(30));
    写存档(一条命的存档(31));  // the backup now holds age 30
    fs::remove(存档文件());
    fs::create_directories(存档文件() / "里面");  // a folder where the file should be

    打开存档面板();
    const std::string 提示 = d->text("存档提示");
    EXPECT_TRUE(含(提示, "cd.txt")) << 提示;
    EXPECT_TRUE(含(提示, "已从备份恢复")) << 提示;
    ASSERT_EQ(存档列表().size(), 2u);
    EXPECT_EQ(存档列表()[0].rfind("30岁　", 0), 0u) << 存档列表()[0];
    EXPECT_FALSE(可见("皮肤面板"));
    // The folder is kept aside, whole.
    int 留着 = 0;
    for (const auto& e : fs::directory_iterator(存档文件().parent_path()))
        留着 += e.path() != 存档文件() && fs::is_directory(e.path() / "里面");
    EXPECT_EQ(留着, 1);

    // The look chooser's confirm with nothing being created does nothing.
    存档面板()->点击("确定皮肤");
    d->settle();
    d->tap("存档0");  // the backup's life can be continued
    d->settle();
    EXPECT_TRUE(可见("踏上仙路"));
    d->tap("返回");
    d->settle();
    EXPECT_EQ(存档面板(), nullptr);
}

TEST_F(前台测试, 存档失败_这一年照常_主页立刻提示_离开先问_存档页不丢进度) {
    启动();
    写存档(一条命的存档(3));
    打开存档面板();
    d->tap("存档0");
    d->settle();
    磁盘已满();
    d->tap("踏上仙路");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));

    // Told on the page the frame it is known: what failed and where.
    ASSERT_TRUE(可见("存档警告"));
    const std::string 警告 = d->text("存档警告文字");
    EXPECT_TRUE(含(警告, "存档失败")) << 警告;
    EXPECT_TRUE(含(警告, (存档文件().string() + ".tmp"))) << 警告;
    EXPECT_TRUE(含(警告, "No space left on device")) << 警告;

    // The year still happens: its line is written and its event rolled.
    const auto 行数 = d->texts("日志列表").size();
    d->tap("下一年");
    d->settle();
    const auto 日志 = d->texts("日志列表");
    ASSERT_EQ(日志.size(), 行数 + 1);
    EXPECT_EQ(日志.back().rfind("4岁：", 0), 0u) << 日志.back();
    EXPECT_GE(存档写入器::单例().状况().失败次数, 3u);  // tried again at the year's save

    // Leaving asks first; staying keeps the page.
    d->tap("返回");
    d->settle();
    EXPECT_TRUE(资源->面板字典.contains("主页"));
    EXPECT_TRUE(可见("仍然离开"));
    EXPECT_TRUE(含(d->text("离开询问说明"), "No space left on device"));
    EXPECT_FALSE(d->tap_if("下一年"));  // nothing behind the question takes a press
    d->tap("留下");
    d->settle();
    EXPECT_FALSE(可见("仍然离开"));
    d->tap("返回");
    d->settle();
    d->tap("仍然离开");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));

    // The slot panel shows the life as played, not the older one on disk, and says it isn't saved.
    打开存档面板();
    EXPECT_EQ(存档列表()[0].rfind("4岁　", 0), 0u) << 存档列表()[0];
    EXPECT_TRUE(含(d->text("存档提示"), "存档无法写入磁盘")) << d->text("存档提示");
    EXPECT_EQ(读存档()->存档数组[0]->角色->_年龄, 3);  // nothing is said to be saved that isn't

    // Once the disk takes saves again, the next save puts it all there and the notice goes.
    存档写入器::单例().换写法(nullptr);
    d->tap("新游戏(广告解锁)");
    d->settle();
    广告("ok");  // the unlock saves
    EXPECT_EQ(d->text("存档提示"), "");
    EXPECT_EQ(读存档()->存档数组[0]->角色->_年龄, 4);
}

TEST_F(前台测试, 没有线程时存储拒绝保存_和桌面一样当场提示_之后照常保存) {
    // As in the browser: no background thread, and the platform refuses to keep the written file.
    存档写入器::单例().不用线程(true);
    存档写入器::单例().后台(true);
    bool 满了 = true;
    const auto 原来 = engine::set_persist_files([&] {
        if (满了) throw std::system_error(ENOSPC, std::generic_category(), "浏览器存储已满");
    });
    启动();
    写存档(一条命的存档(3));
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    ASSERT_TRUE(可见("存档警告"));
    const std::string 警告 = d->text("存档警告文字");
    EXPECT_TRUE(含(警告, "存档失败")) << 警告;
    EXPECT_TRUE(含(警告, "浏览器存储已满")) << 警告;

    满了 = false;
    d->tap("下一年");
    d->settle();
    EXPECT_FALSE(存档写入器::单例().状况().落后);
    EXPECT_FALSE(可见("存档警告"));
    EXPECT_EQ(读存档()->存档数组[0]->角色->_年龄, 4);  // on disk at the save point, no thread
    engine::set_persist_files(原来);
}

TEST_F(前台测试, 存档失败时飞升照样离开_不会飞升两次) {
    启动();
    写存档(一条命的存档());
    打开存档面板();
    d->tap("存档0");
    d->settle();
    磁盘已满();
    d->tap("踏上仙路");
    d->settle();
    资源->面板字典.at("主页")->节点("飞升面板").set_active(true);
    d->tap("飞升1");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
    EXPECT_EQ(资源->存档->飞升次数, 1);
    EXPECT_EQ(资源->存档->存档数组[0], nullptr);
}

TEST_F(前台测试, 存档正常时离开主页不问) {
    启动();
    写存档(一条命的存档());
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    EXPECT_FALSE(可见("存档警告"));
    d->tap("返回");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("主页"));
}

TEST_F(前台测试, 存档目录建不起来_照常启动_存档页常驻说明) {
    std::string t = (fs::temp_directory_path() / "xianlu-nocd-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path 数据 = t;
    std::ofstream(数据 / "cd") << "not a folder";
    注册广告指令();
    d = std::make_unique<engine::TestDriver>(
        engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS, .data_dir = 数据});
    构建启动场景(d->scene().root(), 视频);
    d->settle();  // no contained error: start-up goes on
    EXPECT_TRUE(资源->面板字典.contains("首页"));

    打开存档面板();
    const std::string 提示 = d->text("存档提示");
    EXPECT_TRUE(含(提示, "无法创建存档目录 " + (数据 / "cd").string())) << 提示;
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(广告解锁)"}));
    d.reset();
    fs::remove_all(数据);
}

TEST_F(前台测试, 不能启动时只显示原因_不碰文件_非零退出) {
    注册广告指令();
    d = std::make_unique<engine::TestDriver>(engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS});
    构建启动场景(d->scene().root(), 视频)
        .get<运行游戏>()
        ->不能启动("游戏已经打开", "另一个仙路正在使用这个数据目录");
    d->settle();
    EXPECT_EQ(d->text("错误标题"), "游戏已经打开");
    EXPECT_EQ(d->text("错误说明"), "另一个仙路正在使用这个数据目录");
    EXPECT_FALSE(资源->面板字典.contains("首页"));
    EXPECT_EQ(d->platform().exit_status(), 1);
    EXPECT_TRUE(fs::is_empty(d->platform().data_dir()));  // no save folder, no preferences
}

TEST_F(前台测试, 磁盘慢时打开存档页不等写盘_读的是正在写的那份) {
    // A disk that holds every write until the test lets it go (or, if the game waited on it, gives
    // up after a while so that the test fails instead of hanging).
    struct 闸门 {
        std::mutex m;
        std::condition_variable cv;
        bool 放行 = false;
        bool 等过头 = false;
    };
    auto 闸 = std::make_shared<闸门>();  // shared with the writer's thread, whatever becomes of the test
    存档写入器::单例().换写法([闸](const fs::path& 文件, std::string_view 文本) {
        std::unique_lock l(闸->m);
        if (!闸->cv.wait_for(l, std::chrono::seconds(20), [&] { return 闸->放行; })) 闸->等过头 = true;
        原子写入(文件, 文本);
    });
    启动();
    写存档(一条命的存档(3));
    存档写入器::单例().后台(true);
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    d->tap("下一年");
    d->settle();
    d->tap("返回");
    d->settle();

    打开存档面板();  // the year's save is still on its way
    EXPECT_EQ(存档列表()[0].rfind("4岁　", 0), 0u) << 存档列表()[0];
    EXPECT_EQ(d->text("存档提示"), "");
    {
        std::lock_guard l(闸->m);
        EXPECT_FALSE(闸->等过头);
        闸->放行 = true;
    }
    闸->cv.notify_all();
    存档写入器::单例().后台(false);
    EXPECT_EQ(读存档()->存档数组[0]->角色->_年龄, 4);
}

}  // namespace
