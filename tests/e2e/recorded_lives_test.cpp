// Lives played in the game binary, compared word for word with what the game printed when they were
// recorded: every log and feed line, the battles' lists of actions, the place and the stones. The
// seeds and answers between them reach every event of an adult year, the relation events, battles
// won, fled and lost, a revive, moves between places, breakthroughs and the childhood. Beside them,
// the saves and stories those lives left are kept, loaded and played on.
//
// XIANLU_RECORD_LIVES=1 writes the fixtures afresh instead of comparing (only when a change of the
// game's words or draws is meant).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/run_binary.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path 夹具 = fs::path(XIANLU_TEST_SOURCE_ROOT) / "tests" / "fixtures" / "lives";

bool 录制() {
    const char* v = std::getenv("XIANLU_RECORD_LIVES");
    return v && std::string(v) == "1";
}

// How a life answers its years.
struct 为人 {
    const char* 抉择;   // the year's answers, tried in order
    const char* 战法;   // each turn of a battle
    bool 游历 = false;  // tries the next place on the map every 8 years
};

const 为人 安分{"tap? 忍气吞声\ntap? 无视\ntap? 躲远点\ntap? 拒绝\ntap? 放弃\n", "tap? 攻击\n"};
const 为人 好斗{"tap? 奋起反抗\ntap? 狩猎\ntap? 挑战他\ntap? 同意\ntap? 学习\n", "tap? 攻击\n"};
const 为人 逃命{"tap? 奋起反抗\ntap? 狩猎\ntap? 挑战他\ntap? 拒绝\ntap? 放弃\n", "tap? 逃跑\n"};
const 为人 行商{
    "tap? 看看货\nframes 5\ntap? 购买\nframes 3\ntap? 关闭\nframes 3\ntap? 无视\ntap? 忍气吞声\n"
    "tap? 躲远点\ntap? 同意\ntap? 学习\n",
    "tap? 攻击\n"};
const 为人 游侠{"tap? 奋起反抗\ntap? 狩猎\ntap? 挑战他\ntap? 同意\ntap? 放弃\n", "tap? 攻击\n", true};
const 为人 拒婚{"tap? 奋起反抗\ntap? 无视\ntap? 挑战他\ntap? 拒绝\ntap? 学习\n", "tap? 攻击\n"};

struct 一生 {
    const char* 名;
    int 种子;
    const char* 性别;  // 男, 女, or 雌雄共体 (a video)
    const char* 出身;  // 凡人, 豪门, or 修仙世家 (a video)
    const char* 资质;  // 普通, or 天资 (a video)
    const 为人* 作风;
    int 年数;
};

const std::vector<一生>& 众生() {
    static const std::vector<一生> 表{
        {"01-peaceful", 5, "男", "凡人", "普通", &安分, 130},
        {"02-fighter", 7, "女", "豪门", "普通", &好斗, 90},
        {"03-flee", 11, "男", "凡人", "普通", &逃命, 70},
        {"04-revive", 13, "女", "凡人", "普通", &好斗, 110},
        {"05-wanderer", 17, "男", "豪门", "天资", &游侠, 120},
        {"06-merchant", 19, "女", "豪门", "普通", &行商, 80},
        {"07-gifted", 23, "雌雄共体", "修仙世家", "天资", &好斗, 150},
        {"08-refuser", 29, "男", "凡人", "普通", &拒婚, 90},
        {"09-long", 31, "女", "凡人", "天资", &安分, 220},
        {"10-wanderer2", 37, "女", "修仙世家", "普通", &游侠, 100},
        {"11-fighter2", 41, "男", "豪门", "普通", &好斗, 60},
        {"12-merchant2", 43, "男", "凡人", "天资", &行商, 100},
    };
    return 表;
}

const char* const 地名[] = {"落霞镇", "青云宗", "万妖山脉", "东海仙岛", "天魔古战场"};

std::string 点(const char* 名, bool 广告) {
    return std::string("tap ") + 名 + "\n" + (广告 ? "ad ok\n" : "") + "frames 3\n";
}

std::string 新生(const 一生& 生) {
    const std::string 性别 = 生.性别, 出身 = 生.出身, 资质 = 生.资质;
    return "frames 30\ntap 设置\nframes 5\ntap 减少动画_1\nframes 2\ntap 关闭\nframes 5\n"
           "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\n" +
           点(生.性别, 性别 == "雌雄共体") + 点(生.出身, 出身 == "修仙世家") +
           "type 输入框 韩立\ntap 按钮\nframes 3\n" + 点(生.资质, 资质 == "天资") +
           "tap 选择\nframes 5\ntap 确定皮肤\nframes 3\ntap 踏上仙路\nframes 10\n";
}

const char* const 接着 = "frames 30\ntap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 踏上仙路\nframes 10\n";

// One year: the answers, a battle's turns (its list of actions once, midway), a lost fight revived
// and an old age extended by a video, a move now and then, the next year.
std::string 一年(const 为人& 作风, int 第) {
    std::string s = 作风.抉择;
    s += "seconds 1\n";
    for (int i = 0; i < 3; ++i) s += std::string(作风.战法) + "seconds 1\n";
    s += "texts 战报列表\n";
    for (int i = 0; i < 6; ++i) s += std::string(作风.战法) + "seconds 1\n";
    s += "seconds 2\ntap? 广告复活\nframes 3\nad ok\nframes 3\ntap? 广告延寿\nframes 3\nad ok\nframes 3\n";
    if (作风.游历 && 第 % 8 == 7) {
        s += std::string("tap? 3\nframes 5\ntap? ") + 地名[(第 / 8) % 5] +
             "\nframes 2\ntap? 地图/0\nframes 3\n";
    }
    s += "tap? 下一年\nframes 3\n";
    return s;
}

// A battle the last year began is fought out before the page is read.
std::string 收尾(const 为人& 作风) {
    std::string s;
    for (int i = 0; i < 12; ++i) s += std::string(作风.战法) + "seconds 1\n";
    return s + "seconds 3\nflush\ntexts 日志列表\ntexts 相关列表\ntext 顶栏/地图名称\ntext 顶栏/灵石\n";
}

// What the run printed, but the refusals of the answers a year did not offer.
std::string 所见(const std::string& 输出) {
    std::istringstream in(输出);
    std::string 留;
    for (std::string 行; std::getline(in, 行);)
        if (行.rfind("error: line ", 0) != 0) 留 += 行 + "\n";
    return 留;
}

std::string 读(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void 写(const fs::path& p, const std::string& 文本) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << 文本;
}

// The files of a data dir a later version must read: the save, the stories, the preferences.
void 抄存档(const fs::path& 从, const fs::path& 到) {
    fs::create_directories(到 / "cd");
    fs::copy_file(从 / "prefs.txt", 到 / "prefs.txt", fs::copy_options::overwrite_existing);
    for (const auto& e : fs::directory_iterator(从 / "cd")) {
        const std::string 名 = e.path().filename().string();
        if (名 == "cd.txt" || (名.rfind("story-", 0) == 0 && e.path().extension() == ".txt"))
            fs::copy_file(e.path(), 到 / "cd" / 名, fs::copy_options::overwrite_existing);
    }
}

void 比较或录制(const fs::path& 文件, const std::string& 所得) {
    if (录制()) {
        写(文件, 所得);
        return;
    }
    ASSERT_TRUE(fs::exists(文件)) << 文件;
    const std::string 应得 = 读(文件);
    if (应得 == 所得) return;
    // Point at the first line that differs, so a failure reads at once.
    std::istringstream a(应得), b(所得);
    std::string x, y;
    int 行 = 1;
    while (true) {
        const bool 有a = static_cast<bool>(std::getline(a, x));
        const bool 有b = static_cast<bool>(std::getline(b, y));
        if (!有a && !有b) break;
        if (!有a || !有b || x != y) {
            ADD_FAILURE() << 文件.filename() << " differs at line " << 行
                          << ":\n  recorded: " << (有a ? x : "<end>")
                          << "\n  now:      " << (有b ? y : "<end>");
            return;
        }
        ++行;
    }
}

}  // namespace

TEST(记录的一生, 同样的种子与抉择_每个字都一样) {
    for (const auto& 生 : 众生()) {
        SCOPED_TRACE(生.名);
        const fs::path 数据 = xianlu_test::scratch_dir() / (std::string("life-") + 生.名);
        fs::remove_all(数据);
        std::string 脚本 = 新生(生);
        for (int i = 0; i < 生.年数; ++i) 脚本 += 一年(*生.作风, i);
        脚本 += 收尾(*生.作风);
        const auto o =
            xianlu_test::run("--headless --seed " + std::to_string(生.种子) + " --script -", 脚本, 数据);
        ASSERT_EQ(o.status, 0) << o.out;
        比较或录制(夹具 / (std::string(生.名) + ".txt"), 所见(o.out));
        if (录制()) 抄存档(数据, 夹具 / "saves" / 生.名);
        fs::remove_all(数据);
    }
}

// A save and story a life left: opened again (the story's lines back, the current year rolled again)
// and played on for twenty years with another seed.
TEST(记录的一生, 留下的存档与生平_读回后接着过一样) {
    for (const auto& 生 : 众生()) {
        SCOPED_TRACE(生.名);
        const fs::path 存 = 夹具 / "saves" / 生.名;
        ASSERT_TRUE(fs::exists(存 / "cd" / "cd.txt")) << 存;
        const fs::path 数据 = xianlu_test::scratch_dir() / (std::string("again-") + 生.名);
        fs::remove_all(数据);
        抄存档(存, 数据);
        std::string 脚本 = 接着;
        for (int i = 0; i < 20; ++i) 脚本 += 一年(*生.作风, 生.年数 + i);
        脚本 += 收尾(*生.作风);
        const auto o = xianlu_test::run("--headless --seed " + std::to_string(生.种子 + 1000) + " --script -",
                                        脚本, 数据);
        ASSERT_EQ(o.status, 0) << o.out;
        比较或录制(夹具 / (std::string(生.名) + ".again.txt"), 所见(o.out));
        fs::remove_all(数据);
    }
}
