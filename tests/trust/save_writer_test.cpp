// The save writer: in the background, saves reach the disk in order, the newest wins (one waiting a
// file, however slow the disk), a failure is kept (with its text, for reads) until a save goes
// through, story lines that failed wait for the next write, and nothing handed in is lost when the
// writer goes (quitting); without it (the default, which tests rely on) a save is on disk when it
// returns. Where there are no threads (the browser), asking for the background changes nothing: the
// save is written at the save point, and the platform is asked to keep the files after every write.
#include "save/save_writer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"

namespace fs = std::filesystem;

namespace {

class SaveWriter : public ::testing::Test {
  protected:
    fs::path 目录;
    fs::path 文件;

    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 存档路径(目录);
    }
    void TearDown() override { fs::remove_all(目录); }

    static std::string 读文本(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string 一行(int32_t 岁) { return 生平行({岁, {std::to_string(岁) + "岁：无事发生"}, {}}); }
    static std::vector<int32_t> 各岁(const fs::path& 生平, std::string_view 未落盘 = {}) {
        std::vector<int32_t> v;
        for (const auto& 年 : 读生平(生平, INT32_MAX, 未落盘).年) v.push_back(年.年龄);
        return v;
    }
    static std::vector<int32_t> 从零到(int32_t n) {
        std::vector<int32_t> v;
        for (int32_t i = 0; i <= n; ++i) v.push_back(i);
        return v;
    }
    static std::string 第几年(int32_t 飞升次数) {
        存档数据 根(5);
        根.飞升次数 = 飞升次数;
        return 序列化存档(根);
    }
};

// The ways the game runs the writer: at once (tests), in the background (the desktop), and the
// background asked for where there are no threads (the browser).
enum class 方式 { 当场, 后台, 无线程 };
constexpr 方式 各方式[] = {方式::当场, 方式::后台, 方式::无线程};
const char* 名(方式 m) {
    return m == 方式::当场 ? "at once" : m == 方式::后台 ? "background" : "no threads";
}
void 设为(存档写入器& w, 方式 m) {
    w.不用线程(m == 方式::无线程);
    w.后台(m != 方式::当场);
}

// The platform's persist_files for one test.
class 换同步 {
  public:
    explicit 换同步(std::function<void()> f) : 原来_(engine::set_persist_files(std::move(f))) {}
    ~换同步() { engine::set_persist_files(std::move(原来_)); }

  private:
    std::function<void()> 原来_;
};

TEST_F(SaveWriter, TheLastSaveHandedInIsTheOneOnDisk) {
    存档写入器 w;
    w.后台(true);
    for (int32_t i = 1; i <= 50; ++i) w.提交(文件, 第几年(i));
    w.等待();
    EXPECT_EQ(读文本(文件), 第几年(50));
}

TEST_F(SaveWriter, SavesOfDifferentFilesAreAllWritten) {
    存档写入器 w;
    w.后台(true);
    const fs::path 另一个 = 目录 / "别处" / "cd.txt";
    w.提交(文件, 第几年(1));
    w.提交(另一个, 第几年(2));
    w.提交(文件, 第几年(3));
    w.等待();
    EXPECT_EQ(读文本(文件), 第几年(3));
    EXPECT_EQ(读文本(另一个), 第几年(2));
}

TEST_F(SaveWriter, QuittingWaitsForTheLastWrite) {
    {
        存档写入器 w;
        w.后台(true);
        w.提交(文件, 第几年(7));
    }
    EXPECT_EQ(读文本(文件), 第几年(7));
}

TEST_F(SaveWriter, AFailedWriteIsKeptWithItsPathAndTextUntilASaveGoesThrough) {
    std::ofstream(目录 / "文件") << "x";  // a file where the save folder should be
    const fs::path 坏 = 目录 / "文件" / "cd.txt";
    for (方式 m : 各方式) {
        SCOPED_TRACE(名(m));
        存档写入器 w;
        设为(w, m);
        const uint64_t 之前 = w.变化次数();
        EXPECT_NO_THROW(w.提交(坏, 第几年(1)));  // the game goes on
        w.等待(false);
        EXPECT_GT(w.变化次数(), 之前);
        const 存档状况 s = w.状况();
        EXPECT_TRUE(s.落后);
        EXPECT_EQ(s.失败次数, 1u);
        EXPECT_NE(s.原因.find(坏.parent_path().string()), std::string::npos) << s.原因;
        EXPECT_THROW(w.等待(), std::exception);  // told again while it lasts (quitting tells it)
        ASSERT_TRUE(w.未落盘文本(坏));
        EXPECT_EQ(*w.未落盘文本(坏), 第几年(1));  // the play is not lost: a read still finds it

        w.提交(坏, 第几年(2));  // tried again at the next save
        w.等待(false);
        EXPECT_EQ(w.状况().失败次数, 2u);
        EXPECT_EQ(*w.未落盘文本(坏), 第几年(2));

        fs::remove(目录 / "文件");
        w.提交(坏, 第几年(3));
        w.等待();
        EXPECT_FALSE(w.状况().落后);
        EXPECT_FALSE(w.未落盘文本(坏));
        EXPECT_EQ(读文本(坏), 第几年(3));
        fs::remove_all(目录 / "文件");
        std::ofstream(目录 / "文件") << "x";
    }
}

TEST_F(SaveWriter, ASaveFolderFoundUnusableAtStartStandsUntilASaveGoesThrough) {
    存档写入器 w;
    w.记下失败("无法创建存档目录 /x/cd（File exists）");
    EXPECT_TRUE(w.状况().落后);
    EXPECT_EQ(w.状况().原因, "无法创建存档目录 /x/cd（File exists）");
    w.提交(文件, 第几年(1));
    EXPECT_FALSE(w.状况().落后);
}

TEST_F(SaveWriter, WhileAWriteWaitsOnTheDiskItsTextIsTheOneToRead) {
    // A disk that holds every write until the test lets it go.
    std::mutex m;
    std::condition_variable cv;
    bool 放行 = false;
    int 写入中 = 0;
    存档写入器 w;
    w.换写法([&](const fs::path& f, std::string_view t) {
        std::unique_lock l(m);
        ++写入中;
        cv.notify_all();
        cv.wait(l, [&] { return 放行; });
        原子写入(f, t);
    });
    w.后台(true);
    w.提交(文件, 第几年(1));
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return 写入中 == 1; });  // the first is being written
    }
    w.提交(文件, 第几年(2));  // waits behind it
    ASSERT_TRUE(w.未落盘文本(文件));
    EXPECT_EQ(*w.未落盘文本(文件), 第几年(2));
    EXPECT_FALSE(fs::exists(文件));
    {
        std::lock_guard l(m);
        放行 = true;
    }
    cv.notify_all();
    w.等待();
    EXPECT_FALSE(w.未落盘文本(文件));
    EXPECT_EQ(读文本(文件), 第几年(2));
}

TEST_F(SaveWriter, TheGamesSaveIsReadBackAtOnce) {
    for (方式 m : 各方式) {
        SCOPED_TRACE(名(m));
        设为(存档写入器::单例(), m);
        存档数据 根(5);
        根.飞升次数 = 9 + static_cast<int32_t>(m);
        后台存档(根, 文件);
        EXPECT_EQ(读档(文件).存档->飞升次数, 根.飞升次数);  // 读档 waits for the write on its way
    }
    存档写入器::单例().不用线程(false);
    存档写入器::单例().后台(false);
}

TEST_F(SaveWriter, WithoutThreadsTheSaveIsWrittenInPlaceAtTheSavePointThenKept) {
    std::vector<std::string> 同步时的文件;
    换同步 同步([&] { 同步时的文件.push_back(读文本(文件)); });
    std::thread::id 写的线程;
    存档写入器 w;
    w.换写法([&](const fs::path& f, std::string_view t) {
        写的线程 = std::this_thread::get_id();
        原子写入(f, t);
    });
    w.不用线程(true);
    w.后台(true);
    w.提交(文件, 第几年(1));
    w.提交(文件, 第几年(2));
    // Each written on this thread before 提交 returned, then kept by the platform, in place.
    EXPECT_EQ(写的线程, std::this_thread::get_id());
    EXPECT_EQ(同步时的文件, (std::vector<std::string>{第几年(1), 第几年(2)}));
    EXPECT_FALSE(w.未落盘文本(文件));
    EXPECT_EQ(读文本(fs::path(文件) += ".bak"), 第几年(1));  // the same backup as on the desktop
    EXPECT_FALSE(fs::exists(fs::path(文件) += ".tmp"));
}

TEST_F(SaveWriter, AFileThePlatformRefusesToKeepIsAFailedSave) {
    for (方式 m : 各方式) {
        SCOPED_TRACE(名(m));
        bool 满了 = true;
        换同步 同步([&] {
            if (满了) throw std::system_error(ENOSPC, std::generic_category(), "无法保存到浏览器存储");
        });
        存档写入器 w;
        设为(w, m);
        w.提交(文件, 第几年(1));
        w.等待(false);
        const 存档状况 s = w.状况();
        EXPECT_TRUE(s.落后);
        EXPECT_NE(s.原因.find("无法保存到浏览器存储"), std::string::npos) << s.原因;
        ASSERT_TRUE(w.未落盘文本(文件));  // reads still find the play
        EXPECT_EQ(*w.未落盘文本(文件), 第几年(1));
        满了 = false;
        w.提交(文件, 第几年(2));
        w.等待();
        EXPECT_FALSE(w.状况().落后);
        EXPECT_FALSE(w.未落盘文本(文件));
    }
}

TEST_F(SaveWriter, WithoutTheBackgroundASaveIsOnDiskWhenItReturns) {
    存档写入器 w;
    w.提交(文件, 第几年(3));
    EXPECT_EQ(读文本(文件), 第几年(3));
    EXPECT_FALSE(w.未落盘文本(文件));
    std::ofstream(目录 / "文件") << "x";
    w.提交(目录 / "文件" / "cd.txt", 第几年(4));
    EXPECT_TRUE(w.状况().落后);  // known when it returns
}

TEST_F(SaveWriter, HoweverManyYearsWaitOnASlowDiskOneSaveAFileIsLeftToWrite) {
    // A disk that holds every write until the test lets it go, counting the writes that reach it.
    std::mutex m;
    std::condition_variable cv;
    bool 放行 = false;
    int 存次 = 0, 记次 = 0;
    auto 门 = [&](int& 次) {
        std::unique_lock l(m);
        ++次;
        cv.notify_all();
        cv.wait(l, [&] { return 放行; });
    };
    const fs::path 生平 = 生平路径(目录, 1);
    std::map<std::string, int32_t> 存的岁;
    存档写入器 w;
    w.换写法([&](const fs::path& f, std::string_view t) {
        门(存次);
        // The story on disk holds every year the save does.
        const auto 岁 = 各岁(生平);
        EXPECT_TRUE(!岁.empty() && 岁.back() == 存的岁.at(std::string(t)));
        原子写入(f, t);
    });
    w.换追加写法([&](const fs::path& f, std::string_view t) {
        门(记次);
        追加写入(f, t);
    });
    w.后台(true);
    constexpr int32_t 年数 = 1000;
    for (int32_t 岁 = 0; 岁 < 年数; ++岁) {
        存的岁[第几年(岁)] = 岁;
        w.追加(生平, 一行(岁));
        if (岁 == 0) {
            std::unique_lock l(m);
            cv.wait(l, [&] { return 记次 == 1; });  // the first year's line is on its way
        }
        w.提交(文件, 第几年(岁));
    }
    EXPECT_EQ(各岁(生平, w.未落盘追加(生平)), 从零到(年数 - 1));  // the page misses none meanwhile
    {
        std::lock_guard l(m);
        放行 = true;
    }
    cv.notify_all();
    w.等待();
    // What quitting waited for: one save and one write of the lines, not a thousand of each.
    EXPECT_EQ(存次, 1);
    EXPECT_LE(记次, 2);
    EXPECT_EQ(读文本(文件), 第几年(年数 - 1));
    EXPECT_EQ(各岁(生平), 从零到(年数 - 1));
}

TEST_F(SaveWriter, ASaveIsNotPutOffBehindEachYearsNewLineOnASlowDisk) {
    // A disk that lets one write through at a time; a year is handed in while each write is held,
    // as the years of auto-advance come faster than the disk.
    std::mutex m;
    std::condition_variable cv;
    int 到达 = 0, 许可 = 0, 存次 = 0;
    auto 门 = [&] {
        std::unique_lock l(m);
        ++到达;
        cv.notify_all();
        cv.wait(l, [&] { return 许可 > 0; });
        --许可;
    };
    const fs::path 生平 = 生平路径(目录, 1);
    存档写入器 w;
    w.换写法([&](const fs::path& f, std::string_view t) {
        门();
        {
            std::lock_guard l(m);
            ++存次;
        }
        原子写入(f, t);
    });
    w.换追加写法([&](const fs::path& f, std::string_view t) {
        门();
        追加写入(f, t);
    });
    w.后台(true);
    for (int32_t 岁 = 0; 岁 < 12; ++岁) {
        {
            std::unique_lock l(m);
            cv.wait(l, [&] { return 岁 == 0 || 到达 > 岁; });  // a write is held
        }
        w.追加(生平, 一行(岁));
        w.提交(文件, 第几年(岁));
        std::lock_guard l(m);
        ++许可;
        cv.notify_all();
    }
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return 到达 > 12; });
        EXPECT_GE(存次, 3);  // a save about every other year, not none until the years stop
        许可 = 1000;
        cv.notify_all();
    }
    w.等待();
    EXPECT_EQ(读文本(文件), 第几年(11));
    EXPECT_EQ(各岁(生平), 从零到(11));
}

TEST_F(SaveWriter, AFailedStoryLineWaitsForTheNextWriteAndHoldsBackTheSavesBehindIt) {
    const fs::path 生平 = 生平路径(目录, 1);
    for (方式 m : 各方式) {
        SCOPED_TRACE(名(m));
        fs::remove_all(目录 / "cd");
        bool 满了 = false;
        存档写入器 w;
        设为(w, m);
        w.换追加写法([&](const fs::path& f, std::string_view t) {
            if (满了) throw std::system_error(ENOSPC, std::generic_category(), "无法写入 " + f.string());
            追加写入(f, t);
        });
        auto 过一年 = [&](int32_t 岁) {
            w.追加(生平, 一行(岁));
            w.提交(文件, 第几年(岁));
            w.等待(false);
        };
        过一年(0);
        满了 = true;
        for (int32_t 岁 = 1; 岁 <= 3; ++岁) 过一年(岁);
        const 存档状况 s = w.状况();
        EXPECT_TRUE(s.落后);
        EXPECT_NE(s.原因.find(生平.string()), std::string::npos) << s.原因;
        // The disk holds year 0 of both; the three years wait, for the page and for the next write.
        EXPECT_EQ(读文本(文件), 第几年(0));
        EXPECT_EQ(各岁(生平), 从零到(0));
        EXPECT_EQ(各岁(生平, w.未落盘追加(生平)), 从零到(3));
        ASSERT_TRUE(w.未落盘文本(文件));
        EXPECT_EQ(*w.未落盘文本(文件), 第几年(3));

        满了 = false;
        过一年(4);
        EXPECT_FALSE(w.状况().落后);
        EXPECT_EQ(各岁(生平), 从零到(4));
        EXPECT_EQ(读文本(文件), 第几年(4));
        EXPECT_EQ(w.未落盘追加(生平), "");
        EXPECT_FALSE(w.未落盘文本(文件));
    }
}

}  // namespace
