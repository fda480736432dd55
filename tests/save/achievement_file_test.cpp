// The file of achievements reached: it reads back what was written, and damage is handled as the
// save's is: set aside, the backup read and written back, the player told, never a lost book.
#include "save/achievement_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

class 成就文件Test : public ::testing::Test {
  protected:
    fs::path 目录, 文件;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-ach-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 成就路径(目录);
    }
    void TearDown() override {
        存档写入器::单例().重来();
        fs::remove_all(目录);
    }
    static 成就簿 两项() {
        成就簿 簿;
        簿.记下({"初入仙途", 3, "李青", 11, "2027-01-04"});
        簿.记下({"一世长安", 4, "苏晴", 120, "2027-01-05"});
        return 簿;
    }
    void 写文本(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    std::vector<std::string> 搁置的() const {
        std::vector<std::string> 名;
        for (const auto& e : fs::directory_iterator(文件.parent_path()))
            if (const auto n = e.path().filename().string(); n.starts_with("cj.txt.damaged-") ||
                                                             n.starts_with("cj.txt.newer-") ||
                                                             n.starts_with("cj.txt.bak.damaged-"))
                名.push_back(n);
        return 名;
    }
};

}  // namespace

TEST_F(成就文件Test, WhatIsWrittenReadsBackFirstLifeKept) {
    EXPECT_TRUE(读成就(文件).簿.已达成.empty());  // no file: an empty book, nothing told
    EXPECT_TRUE(读成就(文件).提示.empty());
    auto 簿 = 两项();
    EXPECT_FALSE(簿.记下({"初入仙途", 9, "后来者", 30, "2027-02-01"}));  // each with its first life
    写成就(簿, 文件);
    const auto 读 = 读成就(文件);
    EXPECT_TRUE(读.提示.empty());
    ASSERT_EQ(读.簿.已达成.size(), 2u);
    EXPECT_EQ(读.簿.已达成[0].人名, "李青");
    EXPECT_EQ(读.簿.已达成[1].年龄, 120);
    EXPECT_EQ(序列化成就(读.簿), 序列化成就(簿));
}

TEST_F(成就文件Test, DamageFallsBackToTheBackupAndANewerFileIsKept) {
    写成就(两项(), 文件);
    写成就(两项(), 文件);  // the backup holds the same
    struct 例 {
        const char* 文本;
        const char* 留作;
        const char* 说;
    };
    const 例 表[] = {
        {R"({"成就格式":1,"已达成":[{"名称":"初入仙途"}]})", "damaged", "成就记录已损坏"},
        {R"({"成就格式":1,"已达成":[)", "damaged", "成就记录已损坏"},
        {R"({"成就格式":1,"已达成":[{"名称":"甲","编号":1,"人名":"","年龄":-1,"日期":""}]})", "damaged",
         "成就记录已损坏"},
        {R"({"成就格式":2,"已达成":[]})", "newer", "成就记录来自更新版本的游戏"},
    };
    for (const auto& e : 表) {
        写文本(文件, e.文本);
        const auto 读 = 读成就(文件);
        EXPECT_EQ(读.簿.已达成.size(), 2u) << e.文本 << 读.提示;
        EXPECT_TRUE(读.提示.starts_with(e.说)) << 读.提示;
        EXPECT_NE(读.提示.find("已从备份恢复"), std::string::npos) << 读.提示;
        const auto 留 = 搁置的();
        EXPECT_TRUE(std::any_of(留.begin(), 留.end(), [&](const std::string& n) {
            return n.starts_with(std::string("cj.txt.") + e.留作 + "-");
        })) << e.文本;
        for (const auto& n : 留) fs::remove(文件.parent_path() / n);
        EXPECT_TRUE(读成就(文件).提示.empty());  // written back: told once
    }
    // Neither readable: a new book, both kept aside, and said so.
    写文本(文件, "x");
    写文本(fs::path(文件.string() + ".bak"), "y");
    const auto 读 = 读成就(文件);
    EXPECT_TRUE(读.簿.已达成.empty());
    EXPECT_NE(读.提示.find("备份也无法读取"), std::string::npos) << 读.提示;
    EXPECT_EQ(搁置的().size(), 2u);
}
