// A save the player brings back: read as any save is, and the current save kept before it goes.
#include "save/save_transfer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/file_read.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh directory, since an import leaves copies beside the save that a later
// test would count. The file size limit and the writer are shared by the whole process, so
// TearDown puts both back before the directory goes.
class 导入Test : public ::testing::Test {
  protected:
    fs::path 目录;
    fs::path 文件;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs this writable string, not a
        // literal.
        std::string t = (fs::temp_directory_path() / "xianlu-import-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 存档路径(目录);
    }
    void TearDown() override {
        engine::set_file_size_limit(engine::default_file_size_limit);
        存档写入器::单例().重来();
        fs::remove_all(目录);
    }
    static std::string 读文本(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The ascension count is all that differs between these saves, so the number tells which one
    // ended up in a file: 1 for the old save, 7 for the imported one.
    static std::string 飞升(int32_t 次数) {
        存档数据 根(5);
        根.飞升次数 = 次数;
        return 序列化存档(根);
    }
    // Iterating a missing directory throws, so a save must have been written before this is
    // called.
    std::vector<fs::path> 留存的() const {
        std::vector<fs::path> 有;
        for (const auto& e : fs::directory_iterator(文件.parent_path()))
            if (e.path().filename().string().starts_with("cd.txt.before-import-")) 有.push_back(e.path());
        return 有;
    }
};

TEST_F(导入Test, ASoundSaveReplacesTheCurrentOneWhichIsKeptAside) {
    存档(*解析存档(飞升(1)), 文件);
    const std::string 原来 = 读文本(文件);
    std::ofstream(生平路径(目录, 1)) << "{\"岁\":1,\"志\":[\"1岁：别人的一生\"],\"相\":[]}\n";
    const 导入结果 r = 导入存档(文件, 飞升(7));
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_EQ(r.存档->飞升次数, 7);
    EXPECT_EQ(读档(文件).存档->飞升次数, 7);
    // The suffix is appended to a temporary path; += on 文件 itself would redirect the later checks.
    EXPECT_EQ(读文本(fs::path(文件) += ".bak"), 原来);         // the writer's own backup
    ASSERT_EQ(留存的(), std::vector<fs::path>{r.原存档副本});  // and a copy the next save won't replace
    EXPECT_EQ(读文本(r.原存档副本), 原来);
    EXPECT_NE(r.提示.find(r.原存档副本.filename().string()), std::string::npos) << r.提示;
    // The imported life 1 is not told the replaced life 1's years; those are kept aside.
    EXPECT_TRUE(读生平(生平路径(目录, 1), 99).年.empty());
    int 留着的生平 = 0;
    // Each match adds 1: the name must mark a kept story and the text must be the replaced life's,
    // so an empty copy would not count.
    for (const auto& e : fs::directory_iterator(目录 / "cd"))
        留着的生平 += e.path().filename().string().starts_with("story-1.txt.before-import-") &&
                      读文本(e.path()).find("别人的一生") != std::string::npos;
    EXPECT_EQ(留着的生平, 1);
}

TEST_F(导入Test, WithoutACurrentSaveNothingIsKeptAside) {
    const 导入结果 r = 导入存档(文件, 飞升(3));
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_TRUE(r.原存档副本.empty());
    EXPECT_EQ(r.提示, "存档已导入");
    EXPECT_EQ(读档(文件).存档->飞升次数, 3);
}

TEST_F(导入Test, WhatIsNoSaveOfThisVersionIsRefusedAndChangesNothing) {
    struct 例 {
        const char* 名;
        std::string 文本;
        const char* 提示里有;
    };
    const std::string 完好 = 飞升(2);
    const std::vector<例> 例子 = {
        {"damaged", 完好.substr(0, 完好.size() / 2), "不是完好的存档"},
        {"not json", "这不是存档", "不是完好的存档"},
        {"empty", "", "不是完好的存档"},
        {"newer", "{\"格式版本\":" + std::to_string(存档格式版本 + 1) + ",\"存档数据\":{}}", "更新版本"},
        {"too large", std::string(2048, ' ') + 完好, "文件太大"},
    };
    // 2048 leading spaces exceed 1024 bytes, and JSON allows leading whitespace, so that case can
    // fail on size alone.
    engine::set_file_size_limit(1024);
    存档(*解析存档(飞升(1)), 文件);
    const std::string 原来 = 读文本(文件);
    for (const auto& [名, 文本, 提示里有] : 例子) {
        SCOPED_TRACE(名);
        const 导入结果 r = 导入存档(文件, 文本);
        EXPECT_FALSE(r.成功);
        EXPECT_FALSE(r.存档);
        EXPECT_NE(r.提示.find(提示里有), std::string::npos) << r.提示;
        EXPECT_NE(r.提示.find("当前存档未改动"), std::string::npos) << r.提示;
        EXPECT_EQ(读文本(文件), 原来);
        EXPECT_TRUE(留存的().empty());
        // The one save written above had nothing to back up, so a .bak here would mean a refused
        // import had written the file.
        EXPECT_FALSE(fs::exists(fs::path(文件) += ".bak"));
    }
}

TEST_F(导入Test, ASaveNotOnDiskYetIsWhatIsKeptAndExported) {
    // The newest play failed to reach the disk: it, not the older file, is the current save.
    存档(*解析存档(飞升(1)), 文件);
    // With every write throwing, the submitted 5 stays with the writer while the file still holds
    // 1.
    存档写入器::单例().换写法([](const fs::path& f, std::string_view) {
        throw std::system_error(ENOSPC, std::generic_category(), "无法写入 " + f.string());
    });
    存档写入器::单例().提交(文件, 飞升(5));
    EXPECT_EQ(当前存档文本(文件), 飞升(5));
    // Ordinary writing must return before the import, which has to reach the disk.
    存档写入器::单例().换写法(nullptr);
    const 导入结果 r = 导入存档(文件, 飞升(9));
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_EQ(读文本(r.原存档副本), 飞升(5));
    // Were the 5 still pending after the import, it would be returned here in place of the file's
    // text.
    EXPECT_EQ(当前存档文本(文件), 读文本(文件));
    EXPECT_EQ(读档(文件).存档->飞升次数, 9);
}

}  // namespace
