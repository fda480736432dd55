// The save writer: in the background, saves reach the disk in order, the newest wins, a failure is
// kept (with its text, for reads) until a save goes through, and nothing handed in is lost when the
// writer goes (quitting); without it (the default, which tests rely on) a save is on disk when it
// returns.
#include "save/save_writer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "save/save_file.hpp"
#include "save/save_json.hpp"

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
    static std::string 第几年(int32_t 飞升次数) {
        存档数据 根(5);
        根.飞升次数 = 飞升次数;
        return 序列化存档(根);
    }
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
    for (bool 后台 : {false, true}) {
        SCOPED_TRACE(后台 ? "background" : "at once");
        存档写入器 w;
        w.后台(后台);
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
    存档写入器::单例().后台(true);
    存档数据 根(5);
    根.飞升次数 = 9;
    后台存档(根, 文件);
    EXPECT_EQ(读档(文件).存档->飞升次数, 9);  // 读档 waits for the write on its way
    存档写入器::单例().后台(false);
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

}  // namespace
