// The game played through the built binary in script mode, as a player would: the slots, a whole
// creation with a video-granted choice, the first years, a damaged save. Only facts that no draw
// changes are checked (--seed keeps the rest repeatable).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/run_binary.hpp"

namespace fs = std::filesystem;
using xianlu_test::Outcome;
using xianlu_test::run;

namespace {
const char* const 创建 = R"(tap 开始修仙
frames 5
tap 存档0
frames 5
tap 雌雄共体
frames 3
ad ok
frames 5
tap 凡人
frames 3
type 输入框 韩立
tap 按钮
frames 3
tap 普通
frames 3
tap 选择
frames 5
tap 确定皮肤
frames 3
texts 属性卡
tap 踏上仙路
frames 10
)";

fs::path 新数据目录(const std::string& 名) {
    fs::path p = xianlu_test::scratch_dir() / 名;
    fs::remove_all(p);
    return p;
}

bool 含(const Outcome& o, const std::string& s) {
    return o.out.find(s) != std::string::npos;
}
}  // namespace

TEST(E2E, 首次进入_锁定的存档看完视频才解锁) {
    Outcome o = run("--headless --strict --seed 3 --script -", R"(tap 开始修仙
# pressed again before the slot panel has arrived: still one panel
tap? 开始修仙
frames 5
texts 存档列表
tap 新游戏(广告解锁)
frames 3
ad skip
frames 3
texts 存档列表
tap 新游戏(广告解锁)
frames 3
ad ok
frames 5
texts 存档列表
)",
                    新数据目录("slots"));
    ASSERT_EQ(o.status, 0) << o.out;
    // The three lists, each after the toasts of its video.
    const auto 首次 = o.out.find("新游戏\n新游戏(广告解锁)\n");
    const auto 跳过 = o.out.find("新游戏\n新游戏(广告解锁)\n", o.out.find("奖励广告未播放完成"));
    const auto 看完 = o.out.find("新游戏\n新游戏\n新游戏(广告解锁)\n", o.out.find("toast: 奖励广告完成"));
    EXPECT_EQ(首次, 0u) << o.out;
    EXPECT_NE(跳过, std::string::npos) << o.out;
    EXPECT_NE(看完, std::string::npos) << o.out;
}

TEST(E2E, 一次完整的创建走到主页_前两年按剧本) {
    const fs::path 数据 = 新数据目录("life");
    Outcome o = run("--headless --strict --seed 5 --script -",
                    std::string(创建) + "tap 下一年\nseconds 3\ntexts 日志列表\n", 数据);
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_TRUE(含(o,
                   "选择角色性别　雌雄共体\n选择出身　凡人\n给角色起个名字吧　韩立\n您的修炼天赋　普通\n选择"
                   "角色外形　已选定\n"))
        << o.out;
    EXPECT_TRUE(含(o, "0岁：出生\n1岁：学会叫爸爸妈妈\n")) << o.out;
    EXPECT_TRUE(fs::exists(数据 / "cd" / "cd.txt"));
}

TEST(E2E, 截断的存档在存档页上报出_从备份接着玩) {
    const fs::path 数据 = 新数据目录("damaged");
    ASSERT_EQ(run("--headless --strict --seed 7 --script -", 创建, 数据).status, 0);
    // Continued once, so that the backup is the save of the first run (saves made close together
    // in one run are written as one).
    ASSERT_EQ(run("--headless --strict --seed 7 --script -",
                  "tap 开始修仙\nframes 5\ntap 存档0\nframes 5\ntap 踏上仙路\nframes 10\n", 数据)
                  .status,
              0);
    const fs::path 文件 = 数据 / "cd" / "cd.txt";
    ASSERT_TRUE(fs::exists(fs::path(文件) += ".bak"));
    fs::resize_file(文件, fs::file_size(文件) / 2);

    Outcome o = run("--headless --strict --seed 7 --script -",
                    "tap 开始修仙\nframes 5\ntext 存档提示\ntexts 存档列表\n", 数据);
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_TRUE(含(o, "存档文件已损坏")) << o.out;
    EXPECT_TRUE(含(o, "已从备份恢复")) << o.out;
    EXPECT_TRUE(含(o, "岁　")) << o.out;  // the slot is used again, from the backup
    int 搁置 = 0;
    for (const auto& e : fs::directory_iterator(数据 / "cd"))
        搁置 += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(搁置, 1);
}
