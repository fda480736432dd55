// Kills a process that is saving at every step of the save (before and after each system call:
// open, write, fsync, link, rename …) and at byte offsets inside the write, and checks that the
// file on disk always reads back as the old save or the new one, never a torn one or none, and that
// the next save still works.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "model/records.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"
#include "tests/trust/kill_points.hpp"

namespace fs = std::filesystem;

namespace {

// A root with one life of the given age; a second slot is used in the newer save, so the two texts
// differ in size as well as content.
std::shared_ptr<存档数据> 一局(int32_t 年龄, bool 两个存档) {
    auto 根 = std::make_shared<存档数据>(5);
    根->存档数量 = 2;
    根->当前存档索引 = 0;
    for (int i = 0; i < (两个存档 ? 2 : 1); ++i) {
        auto 槽 = std::make_shared<玩家>(空白构造);
        槽->_灵石 = 1000 + 年龄;
        槽->地点 = std::make_shared<地点>();
        槽->地点->名称 = "青牛村";
        槽->地点->价值范围 = "0-50";
        auto 主 = std::make_shared<角色>();
        主->名称 = i == 0 ? "林小凡" : "苏青";
        主->_年龄 = 年龄;
        主->_年龄上限 = 120;
        主->境界 = std::make_shared<境界>();
        主->境界->等级 = 1;
        for (int k = 0; k < 20; ++k) {
            auto 丹 = std::make_shared<道具>();
            丹->名称 = "回春丹" + std::to_string(k);
            丹->数量 = k + 1;
            主->消耗背包.push_back(丹);
        }
        槽->角色 = 主;
        根->存档数组[i] = 槽;
    }
    return 根;
}

class CrashSafety : public ::testing::Test {
  protected:
    fs::path 目录;
    fs::path 文件;
    std::shared_ptr<存档数据> 旧 = 一局(20, false);
    std::shared_ptr<存档数据> 新 = 一局(21, true);
    std::string 旧文本 = 序列化存档(*旧);
    std::string 新文本 = 序列化存档(*新);

    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 存档路径(目录);
    }
    void TearDown() override { fs::remove_all(目录); }

    // The old save on disk, with its own backup, as after a few years of play.
    void 旧存档在盘() {
        fs::remove_all(目录 / "cd");
        存档(*旧, 文件);
        存档(*旧, 文件);
    }

    // What a start of the game reads now: must be the old or the new save, read without any damage.
    std::string 读回(const std::string& 何时) {
        const 读档结果 r = 读档(文件);
        EXPECT_EQ(r.结果, 读档结果::情况::正常) << 何时 << ": " << r.提示;
        const std::string 文本 = 序列化存档(*r.存档);
        EXPECT_TRUE(文本 == 旧文本 || 文本 == 新文本) << 何时 << ": neither the old nor the new save";
        return 文本;
    }

    // After a crash the game goes on saving: the leftovers of the killed save are no obstacle.
    void 再存一次(const std::string& 何时) {
        存档(*新, 文件);
        EXPECT_EQ(序列化存档(*读档(文件).存档), 新文本) << 何时;
    }

    // Kills the saving child at every system-call stop in turn. The number of system calls varies
    // a little from run to run (the allocator maps memory when it needs to), so the kill point moves
    // on until the save runs to its end.
    void 每一步都杀(const std::function<void()>& 保存) {
        std::set<std::string> 见到;
        int 步 = 0;
        for (;; ++步) {
            ASSERT_LT(步, 5000) << "the save never finished";
            旧存档在盘();
            const auto o = trust::run_and_kill_at(保存, 步);
            const std::string 何时 = "killed at system-call stop " + std::to_string(步);
            if (o.finished) {
                ASSERT_EQ(o.exit_code, 0);
                EXPECT_EQ(读回("after a whole save"), 新文本);
                break;
            }
            ASSERT_TRUE(o.killed) << 何时;
            见到.insert(读回(何时) == 旧文本 ? "old" : "new");
            再存一次(何时);
        }
        EXPECT_GT(步, 10) << "too few steps: is the child traced?";
        // The kills fell both before and after the file was replaced.
        EXPECT_EQ(见到, (std::set<std::string>{"old", "new"}));
    }
};

TEST_F(CrashSafety, AKillAtEveryStepOfASaveLeavesTheOldOrTheNewSave) {
    每一步都杀([&] { 存档(*新, 文件); });
}

// The game's saves go through the background writer: the same holds for its thread.
TEST_F(CrashSafety, AKillAtEveryStepOfABackgroundSaveLeavesTheOldOrTheNewSave) {
    每一步都杀([&] {
        存档写入器 写入器;  // the child's own: a forked child has no copy of the parent's thread
        写入器.后台(true);
        写入器.提交(文件, 新文本);
        写入器.等待();
    });
}

TEST_F(CrashSafety, ACrashInsideTheWriteLeavesTheOldSave) {
    const long 大小 = static_cast<long>(新文本.size());
    for (long 偏移 : {0L, 1L, 4095L, 4096L, 大小 / 3, 大小 / 2, 大小 - 1}) {
        旧存档在盘();
        const auto o = trust::run_with_file_size_limit([&] { 存档(*新, 文件); }, 偏移, false);
        const std::string 何时 = "crash at byte " + std::to_string(偏移) + " of " + std::to_string(大小);
        EXPECT_TRUE(o.killed) << 何时;
        EXPECT_EQ(读回(何时), 旧文本) << 何时;
        再存一次(何时);
    }
}

TEST_F(CrashSafety, AFullDiskFailsTheSaveLoudlyAndKeepsTheOldOne) {
    for (long 偏移 : {0L, static_cast<long>(新文本.size()) / 2}) {
        旧存档在盘();
        const auto o = trust::run_with_file_size_limit([&] { 存档(*新, 文件); }, 偏移, true);
        const std::string 何时 = "disk full at byte " + std::to_string(偏移);
        ASSERT_TRUE(o.finished) << 何时;
        EXPECT_EQ(o.exit_code, 3) << 何时 << ": the save did not report the failure";
        EXPECT_EQ(读回(何时), 旧文本) << 何时;
    }
}

}  // namespace
