// The story file: appended year by year, read back in order, a torn line or a year written twice
// never shown twice, damage kept aside.
#include "save/story_file.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>

#include "model/life_record.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

struct 生平Test : ::testing::Test {
    fs::path 目录;
    fs::path 文件;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "xianlu-story-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 生平路径(目录, 3);
    }
    void TearDown() override { fs::remove_all(目录); }
    void 追加(int32_t 岁, std::string 志, std::vector<std::string> 相 = {}) {
        追加写入(文件, 生平行({岁, {std::move(志)}, std::move(相)}));
    }
    std::vector<std::string> 日志(int32_t 到) {
        std::vector<std::string> v;
        for (const auto& 年 : 读生平(文件, 到).年)
            for (const auto& 行 : 年.日志) v.push_back(行);
        return v;
    }
    void 接上(const std::string& 字节) { std::ofstream(文件, std::ios::app | std::ios::binary) << 字节; }
};

}  // namespace

TEST_F(生平Test, YearsComeBackInOrderUpToTheYearBeingPlayed) {
    EXPECT_EQ(文件.filename(), "story-3.txt");
    EXPECT_TRUE(读生平(文件, 10).年.empty());  // no file yet: an empty story
    追加(0, "0岁：出生");
    追加(1, "1岁：学会叫爸爸妈妈", {"你结识了父亲", "你结识了母亲"});
    追加(2, "2岁：获得父亲赠送的武器");
    EXPECT_EQ(日志(3),
              (std::vector<std::string>{"0岁：出生", "1岁：学会叫爸爸妈妈", "2岁：获得父亲赠送的武器"}));
    // The slot was saved at the start of year 2: that year is rolled again, its old line is not shown.
    EXPECT_EQ(日志(2), (std::vector<std::string>{"0岁：出生", "1岁：学会叫爸爸妈妈"}));
    EXPECT_EQ(读生平(文件, 3).年[1].相关, (std::vector<std::string>{"你结识了父亲", "你结识了母亲"}));
}

TEST_F(生平Test, AYearWrittenAgainReplacesTheOldOneAndWhatFollowedIt) {
    追加(0, "0岁：出生");
    追加(1, "1岁：旧");
    追加(2, "2岁：旧");
    追加(1, "1岁：新");  // the save of year 2 never reached the disk: year 1 was played again
    EXPECT_EQ(日志(2), (std::vector<std::string>{"0岁：出生", "1岁：新"}));
    追加(2, "2岁：新");
    EXPECT_EQ(日志(5), (std::vector<std::string>{"0岁：出生", "1岁：新", "2岁：新"}));
    EXPECT_TRUE(读生平(文件, 5).提示.empty());
}

TEST_F(生平Test, ATornLastLineIsSkippedAndTheNextAppendStandsOnItsOwn) {
    追加(0, "0岁：出生");
    接上(R"({"岁":1,"志":["1岁：学会)");  // the crash cut the append short
    EXPECT_EQ(日志(5), (std::vector<std::string>{"0岁：出生"}));
    EXPECT_TRUE(读生平(文件, 5).提示.empty());
    追加(1, "1岁：学会叫爸爸妈妈");
    auto 读 = 读生平(文件, 5);
    EXPECT_EQ(日志(5), (std::vector<std::string>{"0岁：出生", "1岁：学会叫爸爸妈妈"}));
    EXPECT_TRUE(读.提示.empty()) << 读.提示;
}

TEST_F(生平Test, ADamagedLineIsKeptAsideTheRestIsRead) {
    追加(0, "0岁：出生");
    接上("garbage\xff\n");
    追加(1, "1岁：学会叫爸爸妈妈");
    auto 读 = 读生平(文件, 5);
    EXPECT_EQ(读.年.size(), 2u);
    EXPECT_FALSE(读.提示.empty());
    ASSERT_FALSE(读.搁置文件.empty());
    EXPECT_TRUE(fs::exists(读.搁置文件));
    EXPECT_TRUE(fs::exists(文件));  // the story goes on in the same file
}

TEST_F(生平Test, AWholeLineThatIsNoYearOrHidesYearsIsDamage_ATornOneIsNot) {
    struct 例 {
        const char* 名;
        std::string 行;  // after years 0 to 3
        int32_t 到;
        bool 损坏;
        std::size_t 年数;
    };
    const 例 各例[] = {
        {"an age that is no whole number",
         R"({"岁":1.5,"志":["x"],"相":[]})"
         "\n",
         4, true, 4},
        {"a negative age",
         R"({"岁":-1,"志":["x"],"相":[]})"
         "\n",
         4, true, 4},
        {"an age beyond any life",
         R"({"岁":4294967296,"志":["x"],"相":[]})"
         "\n",
         4, true, 4},
        {"an age as text",
         R"({"岁":"2","志":["x"],"相":[]})"
         "\n",
         4, true, 4},
        {"a whole line with a field missing",
         R"({"岁":2,"志":["x"]})"
         "\n",
         4, true, 4},
        {"a stray last line hiding the years after it",
         R"({"岁":0,"志":["x"],"相":[]})"
         "\n",
         4, true, 4},
        {"a resumed life going back a year",
         R"({"岁":3,"志":["3岁：又"],"相":[]})"
         "\n",
         4, false, 4},
        {"torn inside a text", R"({"岁":4,"志":["4岁：学)", 9, false, 4},
        {"torn inside a character", "{\"岁\":4,\"志\":[\"4\xe5\xb2", 9, false, 4},
    };
    for (const 例& e : 各例) {
        SCOPED_TRACE(e.名);
        fs::remove_all(文件.parent_path());
        for (int32_t 岁 = 0; 岁 < 4; ++岁) 追加(岁, std::to_string(岁) + "岁：无事");
        接上(e.行);
        const auto 读 = 读生平(文件, e.到);
        EXPECT_EQ(!读.提示.empty(), e.损坏) << 读.提示;
        EXPECT_EQ(!读.搁置文件.empty() && fs::exists(读.搁置文件), e.损坏);
        EXPECT_EQ(读.年.size(), e.年数);
        if (!读.年.empty()) {
            EXPECT_EQ(读.年.back().年龄, 3);
        }
    }
}

TEST_F(生平Test, AStoryThatIsNoRegularFileIsNeverWrittenThroughAndIsMovedAside) {
    fs::create_directories(文件.parent_path());
    ASSERT_EQ(::mkfifo(文件.c_str(), 0644), 0);
    const int 读端 = ::open(文件.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(读端, 0);
    EXPECT_THROW(追加(0, "0岁：出生"), std::system_error);
    char 字;
    EXPECT_LE(::read(读端, &字, 1), 0);  // nothing went into the pipe
    ::close(读端);
    const auto 读 = 读生平(文件, 5);
    EXPECT_NE(读.提示.find("不是普通文件"), std::string::npos) << 读.提示;
    EXPECT_TRUE(fs::is_fifo(读.搁置文件));
    追加(0, "0岁：出生");  // the story goes on in a file of its own
    EXPECT_EQ(日志(5), std::vector<std::string>{"0岁：出生"});
}

TEST_F(生平Test, ThousandYearsStayWellUnderTheBound) {
    // A long line and a few feed lines a year: 10,000 such years must stay within 4 MB.
    for (int32_t 岁 = 0; 岁 < 1000; ++岁)
        追加(岁, std::to_string(岁) + "岁：路遇强敌炼气九层的王二麻子,你选择了反抗,你赢了",
             {"战斗胜利,获得灵石120", "好友张三突破至筑基一重"});
    EXPECT_LT(fs::file_size(文件) * 10, 4'000'000u) << fs::file_size(文件);
    EXPECT_EQ(读生平(文件, 1000).年.size(), 1000u);
}

TEST(往生录, KeepsTheLatestLivesAndNeverDropsTheLongestOrTheHighest) {
    往生录 录;
    auto 记 = [](int64_t 编号, std::string 名称, int32_t 年龄, int32_t 最高境界索引) {
        往生记录 r;
        r.编号 = 编号;
        r.名称 = std::move(名称);
        r.年龄 = 年龄;
        r.最高境界索引 = 最高境界索引;
        return r;
    };
    往生记录 长寿 = 记(1, "老寿星", 900, 1);
    往生记录 高 = 记(2, "大能", 30, 80);
    录.记下(长寿);
    录.记下(高);
    for (int64_t i = 3; i < 3 + 250; ++i) 录.记下(记(i, "路人", 50, 5));
    EXPECT_EQ(录.人生总数, 252);
    EXPECT_LE(录.记录.size(), 往生录::上限 + 2);
    EXPECT_EQ(录.记录.front().编号, 252);  // newest first
    EXPECT_EQ(录.最长寿()->名称, "老寿星");
    EXPECT_EQ(录.最高境界()->名称, "大能");
    // The same life ending again updates its record instead of adding one.
    往生记录 再 = 高;
    再.年龄 = 31;
    录.记下(再);
    EXPECT_EQ(录.人生总数, 252);
    EXPECT_EQ(录.记录.front().年龄, 31);
    EXPECT_EQ(std::count_if(录.记录.begin(), 录.记录.end(), [](const 往生记录& r) { return r.编号 == 2; }),
              1);
}

TEST(往生录, MajorRealmIsTheNameWithoutItsStage) {
    EXPECT_EQ(大境界("炼气一层"), "炼气");
    EXPECT_EQ(大境界("筑基大圆满"), "筑基");
    EXPECT_EQ(大境界("凡人"), "凡人");
    EXPECT_EQ(大境界(""), "");
}

TEST_F(生平Test, TheWriterAppendsInOrderWithTheSavesAndNeverDropsAnAppend) {
    存档写入器 w;
    w.后台(true);
    const fs::path 存 = 目录 / "cd" / "cd.txt";
    for (int32_t 岁 = 0; 岁 < 50; ++岁) {
        w.追加(文件, 生平行({岁, {std::to_string(岁) + "岁：无事发生"}, {}}));
        w.提交(存, "save " + std::to_string(岁));
    }
    w.等待();
    EXPECT_EQ(读生平(文件, 50).年.size(), 50u);
    std::ifstream in(存);
    std::string 末;
    std::getline(in, 末);
    EXPECT_EQ(末, "save 49");
    w.删除(文件);
    w.等待();
    EXPECT_FALSE(fs::exists(文件));
    w.后台(false);
}

TEST_F(生平Test, YearsStillOnTheirWayToTheDiskAreReadAsIfWritten) {
    存档写入器 w;
    std::mutex 门;
    std::unique_lock 关(门);
    w.换写法([&](const fs::path&, std::string_view) { std::lock_guard 过(门); });
    w.后台(true);
    追加(0, "0岁：出生");
    w.提交(目录 / "cd.txt", "save");  // holds the writer, so the appends behind it wait
    w.追加(文件, 生平行({1, {"1岁：学会叫爸爸妈妈"}, {}}));
    w.追加(文件, 生平行({2, {"2岁：获得父亲赠送的武器"}, {}}));
    const std::string 在途 = w.未落盘追加(文件);
    EXPECT_EQ(读生平(文件, 5, 在途).年.size(), 3u);
    // The append being written reached the file in part: read once, never as damage.
    接上(R"({"岁":1,"志":["1岁：学)");
    auto 读 = 读生平(文件, 5, 在途);
    ASSERT_EQ(读.年.size(), 3u);
    EXPECT_EQ(读.年[1].日志, std::vector<std::string>{"1岁：学会叫爸爸妈妈"});
    EXPECT_TRUE(读.提示.empty()) << 读.提示;
    关.unlock();
    w.等待();
    EXPECT_EQ(w.未落盘追加(文件), "");
    EXPECT_EQ(读生平(文件, 5).年.size(), 3u);
    w.后台(false);
}

TEST_F(生平Test, ReadFromTheNewestBackInSlicesTheYearsAreThoseOfAWholeRead) {
    追加(0, "0岁：出生");
    追加(1, "1岁：旧", {"旧的相关"});
    追加(2, "2岁：旧");
    追加(1, "1岁：新", {"新的相关"});  // replaces 1 and 2
    接上(R"({"岁":2,"志":["2岁：被截)");
    追加(2, "2岁：学会走路");
    追加(3, "3岁：无事发生");
    接上("garbage\n");
    追加(3, "3岁：又一次");
    追加(4, "4岁：正在过的这一年");
    for (std::size_t 片 : {1u, 2u, 100u}) {
        SCOPED_TRACE(片);
        const auto 全 = 读生平(文件, 4);
        生平读者 读者(文件, 4);
        std::vector<生平年> 年们;
        while (!读者.读完()) {
            auto 这片 = 读者.读(片);
            EXPECT_LE(这片.size(), 片);
            年们.insert(年们.begin(), std::make_move_iterator(这片.rbegin()),
                        std::make_move_iterator(这片.rend()));
        }
        ASSERT_EQ(年们.size(), 全.年.size());
        for (std::size_t i = 0; i < 年们.size(); ++i) {
            EXPECT_EQ(年们[i].年龄, 全.年[i].年龄);
            EXPECT_EQ(年们[i].日志, 全.年[i].日志);
            EXPECT_EQ(年们[i].相关, 全.年[i].相关);
        }
        EXPECT_FALSE(读者.提示().empty());  // the damaged line is told once all is read
    }
    EXPECT_EQ(日志(4), (std::vector<std::string>{"0岁：出生", "1岁：新", "2岁：学会走路", "3岁：又一次"}));
}

// A story of many blocks is read from its end a block at a time: lines across the blocks' edges,
// years written again (a life resumed from an older save) and a damaged line far back come out as
// from a short story.
TEST_F(生平Test, AStoryOfManyBlocksReadsAsAShortOneDoes) {
    std::string 记事;
    auto 一年 = [&](int32_t 岁, const std::string& 哪次) {
        记事 += 生平行({岁, {std::to_string(岁) + "岁：" + 哪次 + std::string(90, 'x')}, {"相关"}});
    };
    for (int32_t 岁 = 0; 岁 <= 2000; ++岁) {
        一年(岁, "旧");
        if (岁 == 40) 记事 += "garbage\n";  // in the first block of the file, the last one read
    }
    for (int32_t 岁 = 1500; 岁 < 3000; ++岁) 一年(岁, "新");
    追加写入(文件, 记事);
    ASSERT_GT(fs::file_size(文件), 4 * 生平读者::块大小);
    生平读者 读者(文件, 2999);
    std::vector<int32_t> 岁数;
    int 旧的 = 0;
    while (!读者.读完())
        for (const auto& 年 : 读者.读(37)) {
            岁数.insert(岁数.begin(), 年.年龄);
            旧的 += 年.日志.at(0).find("旧") != std::string::npos;
        }
    std::vector<int32_t> 应有;
    for (int32_t 岁 = 0; 岁 < 2999; ++岁) 应有.push_back(岁);
    EXPECT_EQ(岁数, 应有);
    EXPECT_EQ(旧的, 1500);              // 0 to 1499 from the first run
    EXPECT_FALSE(读者.提示().empty());  // the damaged line, told once all is read
    EXPECT_FALSE(读者.搁置文件().empty());
}
