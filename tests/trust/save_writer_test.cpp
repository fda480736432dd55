// The save writer: in the background, saves reach the disk in order, the newest wins, a failure is
// reported, and nothing handed in is lost when the writer goes (quitting); without it (the default,
// which tests rely on) a save is on disk when it returns.
#include "save/save_writer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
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

TEST_F(SaveWriter, AFailedWriteIsReportedOnceAndTheNextSaveStillGoesThrough) {
    std::ofstream(目录 / "文件") << "x";  // a file where the save folder should be
    存档写入器 w;
    w.后台(true);
    w.提交(目录 / "文件" / "cd.txt", 第几年(1));
    EXPECT_THROW(w.等待(), std::system_error);
    EXPECT_NO_THROW(w.等待());
    w.提交(文件, 第几年(2));
    w.等待();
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

TEST_F(SaveWriter, AReadAfterAFailedWriteStillReadsAndTheNextSaveTellsTheFailure) {
    auto& w = 存档写入器::单例();
    w.后台(true);
    存档数据 根(5);
    根.飞升次数 = 2;
    后台存档(根, 文件);
    std::ofstream(目录 / "文件") << "x";
    后台存档(根, 目录 / "文件" / "cd.txt");  // fails in the background
    EXPECT_EQ(读档(文件).存档->飞升次数, 2);
    EXPECT_THROW(后台存档(根, 文件), std::system_error);
    w.后台(false);
}

TEST_F(SaveWriter, WithoutTheBackgroundASaveIsOnDiskWhenItReturnsAndFailsAtOnce) {
    存档写入器 w;
    w.提交(文件, 第几年(3));
    EXPECT_EQ(读文本(文件), 第几年(3));
    std::ofstream(目录 / "文件") << "x";
    EXPECT_THROW(w.提交(目录 / "文件" / "cd.txt", 第几年(4)), std::system_error);
}

}  // namespace
