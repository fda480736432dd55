// Files written by an earlier build, kept as they were: read and written again they come back byte
// for byte, so a change to how records are listed or written cannot shift the format unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "save/save_json.hpp"
#include "save/story_file.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path 目录 = fs::path(XIANLU_TEST_SOURCE_ROOT) / "tests" / "save" / "fixtures";

std::string 读(const fs::path& 文件) {
    std::ifstream in(文件, std::ios::binary);
    EXPECT_TRUE(in) << 文件;
    return {std::istreambuf_iterator<char>(in), {}};
}

// A life of 99 years that ended: friends, pets, a partner, items in every bag, a mount list, the
// life's milestones and strongest enemy, and its record in 往生录.
TEST(留存文件, 存档读入再写出逐字节相同) {
    const std::string 原文 = 读(目录 / "ended_life.cd.txt");
    ASSERT_FALSE(原文.empty());
    const auto 根 = 解析存档(原文);
    ASSERT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(序列化存档(*根), 原文);
}

// The same life as an older build saved it, before the life's counts: it reads, the counts as none.
TEST(留存文件, 旧格式的存档照样读入) {
    const auto 旧 = 解析存档(读(目录 / "ended_life.format3.cd.txt"));
    const auto 新 = 解析存档(读(目录 / "ended_life.cd.txt"));
    ASSERT_EQ(旧->往生.记录.size(), 1u);
    const auto& 旧记 = 旧->往生.记录.front();
    const auto& 新记 = 新->往生.记录.front();
    EXPECT_EQ(旧记.名称, 新记.名称);
    EXPECT_EQ(旧记.年龄, 新记.年龄);
    EXPECT_EQ(旧记.结局, 新记.结局);
    EXPECT_EQ(旧记.计数.结婚, 0);
    EXPECT_EQ(新记.计数.结婚, 4);
}

TEST(留存文件, 生平读入再写出逐字节相同) {
    const fs::path 文件 = 目录 / "ended_life.story.txt";
    const auto 结果 = 读生平(文件, INT32_MAX);
    ASSERT_TRUE(结果.提示.empty()) << 结果.提示;
    ASSERT_EQ(结果.年.size(), 99u);
    std::string 写出;
    for (const auto& 年 : 结果.年) 写出 += 生平行(年);
    EXPECT_EQ(写出, 读(文件));
}

}  // namespace
