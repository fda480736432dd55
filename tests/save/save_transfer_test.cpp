// A save the player brings back: read as any save is, and the current save kept before it goes.
#include "save/save_transfer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/file_read.hpp"
#include "save/achievement_file.hpp"
#include "save/data_set.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/story_file.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

class 导入Test : public ::testing::Test {
  protected:
    fs::path 目录;
    fs::path 文件;
    void SetUp() override {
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
    static std::string 飞升(int32_t 次数) {
        存档数据 根(5);
        根.飞升次数 = 次数;
        return 序列化存档(根);
    }
    // A save whose slots 0 and 3 hold the lives 1 and 2, in a data dir of its own, with their
    // stories (and the story of an ended life, which is no slot's).
    struct 源 {
        fs::path 目录;
        fs::path 文件;
        std::string 存档文本;
        std::vector<std::string> 生平;  // of lives 1 and 2
    };
    源 两世(const fs::path& 数据目录) const {
        源 s{数据目录, 存档路径(数据目录), {}, {}};
        存档数据 根(5);
        for (const auto& [槽位, 编号, 岁] : {std::tuple{0, 1, 3}, std::tuple{3, 2, 4}}) {
            auto p = std::make_shared<玩家>(空白构造);
            p->角色 = std::make_shared<角色>();
            p->角色->名称 = "第" + std::to_string(编号) + "世";
            p->角色->_年龄 = 岁;
            p->角色->境界 = std::make_shared<境界>();
            p->角色->境界->名称 = "炼气一层";
            p->角色->境界->等级 = 1;
            p->地点 = std::make_shared<地点>();
            p->地点->名称 = "青云村";
            p->地点->价值范围 = "1-10";
            p->经历.编号 = 编号;
            根.存档数组[static_cast<std::size_t>(槽位)] = p;
            std::string 文本;
            for (int32_t a = 0; a < 岁; ++a)
                文本 += 生平行({a, {std::to_string(a) + "岁：第" + std::to_string(编号) + "世"}, {"相"}});
            s.生平.push_back(文本);
            追加写入(生平路径(数据目录, 编号), 文本);
        }
        根.往生.下个编号 = 8;
        存档(根, s.文件);
        s.存档文本 = 读文本(s.文件);
        追加写入(生平路径(数据目录, 7), 生平行({0, {"0岁：已了的一世"}, {}}));
        return s;
    }
    // Every file under 目录 with its text: what an import may not change when it refuses.
    std::map<fs::path, std::string> 全部() const {
        std::map<fs::path, std::string> 有;
        for (const auto& e : fs::recursive_directory_iterator(目录))
            有[e.path()] = e.is_regular_file() ? 读文本(e.path()) : "<dir>";
        return 有;
    }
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
    EXPECT_EQ(读文本(fs::path(文件) += ".bak"), 原来);         // the writer's own backup
    ASSERT_EQ(留存的(), std::vector<fs::path>{r.原存档副本});  // and a copy the next save won't replace
    EXPECT_EQ(读文本(r.原存档副本), 原来);
    EXPECT_NE(r.提示.find(r.原存档副本.filename().string()), std::string::npos) << r.提示;
    EXPECT_TRUE(r.提示.ends_with("；这个文件只有存档，不含各世的记事")) << r.提示;  // a bare cd.txt
    // The imported life 1 is not told the replaced life 1's years; those are kept aside.
    EXPECT_TRUE(读生平(生平路径(目录, 1), 99).年.empty());
    int 留着的生平 = 0;
    for (const auto& e : fs::directory_iterator(目录 / "cd"))
        留着的生平 += e.path().filename().string().starts_with("story-1.txt.before-import-") &&
                      读文本(e.path()).find("别人的一生") != std::string::npos;
    EXPECT_EQ(留着的生平, 1);
}

TEST_F(导入Test, WithoutACurrentSaveNothingIsKeptAside) {
    const 导入结果 r = 导入存档(文件, 飞升(3));
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_TRUE(r.原存档副本.empty());
    EXPECT_EQ(r.提示, "存档已导入；这个文件只有存档，不含各世的记事");
    EXPECT_EQ(读档(文件).存档->飞升次数, 3);
}

// An import is read as the game's own reads are: names cleaned and told, the tables' check applied.
TEST_F(导入Test, ImportCleansNamesAndTellsAndAppliesTheTablesCheck) {
    存档数据 根(5);
    往生记录 记{};
    记.编号 = 9;
    记.名称 = "甲\x1b]52;c;QUJD\x07\x1b[2J";
    根.往生.记录.push_back(记);
    根.往生.人生总数 = 1;
    const 导入结果 r = 导入存档(文件, 序列化存档(根));
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_NE(r.提示.find("；存档中有 1 个名字含有控制字符，已去掉这些字符：甲"), std::string::npos)
        << r.提示;
    EXPECT_EQ(r.存档->往生.记录.at(0).名称.find('\x1b'), std::string::npos);

    const 存档检查 不合表 = [](const 存档数据&) { throw 存档损坏("地点「远方」的价值范围内没有境界"); };
    const 导入结果 拒 = 导入存档(文件, 飞升(2), 不合表);
    EXPECT_FALSE(拒.成功);
    EXPECT_NE(拒.提示.find("地点「远方」的价值范围内没有境界"), std::string::npos) << 拒.提示;
    EXPECT_EQ(读档(文件).存档->飞升次数, 0);  // the first import stands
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

TEST_F(导入Test, TheDataSetCarriesEverySlotAndItsStoryToAnotherDataDir) {
    const 源 来 = 两世(目录 / "from");
    const 导出结果 出 = 导出数据集(来.文件);
    ASSERT_TRUE(出.文本) << 出.提示;
    EXPECT_TRUE(出.提示.empty()) << 出.提示;
    EXPECT_EQ(出.文本->find("已了的一世"), std::string::npos);  // an ended life's story is no slot's

    // The other device has a life of its own with id 1.
    存档(*解析存档(飞升(1)), 文件);
    const std::string 原来 = 读文本(文件);
    追加写入(生平路径(目录, 1), 生平行({0, {"0岁：别人的一生"}, {}}));
    const 导入结果 r = 导入存档(文件, *出.文本);
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_EQ(r.提示, "存档已导入（连同此生记事 2 份），原存档留存为 " + r.原存档副本.filename().string());
    EXPECT_EQ(读文本(文件), 来.存档文本);
    EXPECT_EQ(读文本(生平路径(目录, 1)), 来.生平[0]);
    EXPECT_EQ(读文本(生平路径(目录, 2)), 来.生平[1]);
    EXPECT_EQ(读生平(生平路径(目录, 2), 4).年.size(), 4u);
    EXPECT_EQ(读档(文件).存档->存档数组[3]->角色->名称, "第2世");
    // The set it replaced is kept, and nothing of the import is left lying about.
    EXPECT_EQ(读文本(r.原存档副本), 原来);
    std::vector<std::string> 旁;
    for (const auto& e : fs::directory_iterator(目录 / "cd"))
        if (e.path().filename() != "cd.txt" && e.path().filename() != "cd.txt.bak") {
            const std::string 名 = e.path().filename().string();
            旁.push_back(名.substr(0, 名.find("-20")));  // the time dropped
        }
    std::sort(旁.begin(), 旁.end());
    EXPECT_EQ(旁, (std::vector<std::string>{"cd.txt.before-import", "story-1.txt",
                                            "story-1.txt.before-import", "story-2.txt"}));
}

TEST_F(导入Test, ADataSetWithAnyUnsoundFileReplacesNothingAndSaysWhich) {
    const 源 来 = 两世(目录 / "from");
    const std::string 好 = *导出数据集(来.文件).文本;
    const auto 换 = [&](const std::string& 名, std::optional<std::string> 内容) {
        auto 成员 = *读数据集(好);
        std::erase_if(成员, [&](const auto& m) { return m.first == 名; });
        if (内容) 成员.emplace_back(名, *内容);
        return 写数据集(成员);
    };
    struct 例 {
        const char* 名;
        std::string 文本;
        std::string 提示里有;
    };
    const std::vector<例> 例子 = {
        {"a damaged story", 换("story-2.txt", 来.生平[1] + "乱写的一行\n"),
         "其中的 story-2.txt（此生记事）已损坏（第 5 行"},
        {"a damaged save", 换("cd.txt", 来.存档文本.substr(0, 来.存档文本.size() / 2)),
         "其中的 cd.txt 不是完好的存档"},
        {"no save", 换("cd.txt", std::nullopt), "文件里没有存档（cd.txt）"},
        {"cut short", 好.substr(0, 好.size() - 30), "文件不是完好的导出文件（第 "},
        {"newer", "{\"数据集格式\":2,\"文件\":{}}", "来自更新版本的游戏"},
        {"a file that is no text", R"({"数据集格式":1,"文件":{"cd.txt":{}}})", "文件内容不是文本"},
        {"a name twice", R"({"数据集格式":1,"文件":{"cd.txt":"","cd.txt":""}})", "文件「cd.txt」出现两次"},
        {"more than files", R"({"数据集格式":1,"文件":{},"x":1})", "多余的「x」"},
        // Names are the game's own: a path, a life the save has not, a name too long for any of ours.
        {"a path out", 换("../../../escaped.txt", "x"), "文件里的「../../../escaped.txt」不属于其中的存档"},
        {"an absolute path", 换("/tmp/escaped.txt", "x"), "不属于其中的存档"},
        {"a path in", 换("story-1.txt/../../../escaped.txt", "x"), "不属于其中的存档"},
        {"another life", 换("story-9.txt", 来.生平[0]), "文件里的「story-9.txt」不属于其中的存档"},
        {"the backup", 换("cd.txt.bak", 来.存档文本), "不属于其中的存档"},
        {"a long name", 换(std::string(5000, 'a'), "x"), "文件名过长"},
        {"a control character", 换("\x1b]52;c;x\x07", "x"), "文件里的「？」不属于其中的存档"},
    };
    // The data dir sits deep in 目录, so a path that climbed out of it would show in 全部().
    文件 = 存档路径(目录 / "a" / "b");
    存档(*解析存档(飞升(1)), 文件);
    追加写入(文件.parent_path() / "story-1.txt", 生平行({0, {"0岁：本来的一生"}, {}}));
    const auto 原来 = 全部();
    for (const auto& [名, 文本, 提示里有] : 例子) {
        SCOPED_TRACE(名);
        const 导入结果 r = 导入存档(文件, 文本);
        EXPECT_FALSE(r.成功);
        EXPECT_FALSE(r.存档);
        EXPECT_NE(r.提示.find(提示里有), std::string::npos) << r.提示;
        EXPECT_TRUE(r.提示.starts_with("无法导入：") && r.提示.ends_with("，当前存档未改动")) << r.提示;
        EXPECT_EQ(全部(), 原来);
    }
}

TEST_F(导入Test, AFileTheDiskRefusesToTakeReplacesNothing) {
    const 源 来 = 两世(目录 / "from");
    const std::string 好 = *导出数据集(来.文件).文本;
    存档(*解析存档(飞升(1)), 文件);
    追加写入(生平路径(目录, 1), 生平行({0, {"0岁：本来的一生"}, {}}));
    // Where the second story would wait, something the import cannot clear.
    fs::create_directories(目录 / "cd" / "story-2.txt.import" / "busy");
    const auto 原来 = 全部();
    const 导入结果 r = 导入存档(文件, 好);
    EXPECT_FALSE(r.成功);
    EXPECT_TRUE(r.提示.starts_with("无法导入：未能写入")) << r.提示;
    EXPECT_EQ(全部(), 原来);
}

}  // namespace

// A life of 往生录 keeps its story for the book to open: it travels with the data set, a story of
// no slot's life and no record's does not.
TEST_F(导入Test, TheStoryOfALifeInTheBookTravelsWithTheDataSet) {
    const 源 来 = 两世(目录 / "from");
    auto 根 = 解析存档(来.存档文本);
    往生记录 r;
    r.编号 = 7;
    r.名称 = "已了";
    r.结局 = "飞升";
    根->往生.记下(r);
    追加写入(生平路径(来.目录, 6), 生平行({0, {"0岁：无人记得的一世"}, {}}));
    存档(*根, 来.文件);
    const 导出结果 出 = 导出数据集(来.文件);
    ASSERT_TRUE(出.文本) << 出.提示;
    EXPECT_NE(出.文本->find("已了的一世"), std::string::npos);
    EXPECT_EQ(出.文本->find("无人记得的一世"), std::string::npos);
    const 导入结果 入 = 导入存档(文件, *出.文本);
    ASSERT_TRUE(入.成功) << 入.提示;
    EXPECT_EQ(读生平(生平路径(目录, 7), INT32_MAX).年.at(0).日志,
              (std::vector<std::string>{"0岁：已了的一世"}));
}

// The achievements travel with the data set and are checked like its other files; an import sets
// aside the ones reached by lives that are no longer here.
TEST_F(导入Test, TheAchievementsTravelWithTheDataSet) {
    const 源 来 = 两世(目录 / "from");
    成就簿 簿;
    簿.记下({"初入仙途", 1, "第1世", 2, "2027-01-04"});
    写成就(簿, 成就路径(来.目录));
    const 导出结果 出 = 导出数据集(来.文件);
    ASSERT_TRUE(出.文本) << 出.提示;
    写成就(成就簿{{{"本地的", 9, "别人", 3, "2027-01-01"}}}, 成就路径(目录));
    const 导入结果 r = 导入存档(文件, *出.文本);
    ASSERT_TRUE(r.成功) << r.提示;
    EXPECT_NE(r.提示.find("连同成就记录 1 份"), std::string::npos) << r.提示;
    EXPECT_EQ(读成就(成就路径(目录)).簿.已达成.at(0).名称, "初入仙途");

    auto 成员 = *读数据集(*出.文本);
    for (auto& [名, 文本] : 成员)
        if (名 == "cj.txt") 文本 = R"({"成就格式":1,"已达成":7})";
    const 导入结果 坏 = 导入存档(文件, 写数据集(成员));
    EXPECT_FALSE(坏.成功);
    EXPECT_NE(坏.提示.find("其中的 cj.txt（成就记录）已损坏"), std::string::npos) << 坏.提示;
}
