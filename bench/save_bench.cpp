// Saving a late-game root against writing the same bytes raw (write, fsync, rename), in one run.
// Files go under the build directory, which sits on the real disk (a tmpfs would hide fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "save/save_file.hpp"
#include "save/save_json.hpp"

namespace fs = std::filesystem;

namespace {

// Builds one item from its number, with most text and number fields set so that it takes up
// realistic room in the save. The kind cycles through 1 to 3 and the category through 0 to 7: item
// 10 gets 种类索引 2, 分类索引 2 and 价值 10000.
std::shared_ptr<道具> 物品(int32_t i) {
    auto d = std::make_shared<道具>();
    d->种类索引 = 1 + i % 3;
    d->分类索引 = i % 8;
    d->种类名称 = "装备";
    d->分类名称 = "武器";
    d->索引 = i;
    d->名称 = "玄铁重剑" + std::to_string(i);
    d->道具品质 = "极品补药";
    d->攻击力 = 100 + i;
    d->耐久度 = 50;
    d->耐久度上限 = 80;
    d->价值 = 1000 * i;
    d->攻击文字 = "挥出一道剑气";
    d->等级 = "10-20";
    d->基础血量 = "100-200";
    d->功法品质 = "上品功法";
    d->数量 = 3;
    return d;
}

std::shared_ptr<角色> 人(const std::string& 名, int32_t 键) {
    auto c = std::make_shared<角色>();
    c->名称 = 名;
    c->性别 = 1;
    c->关系1 = 2;
    c->关系2 = 3;
    c->境界索引 = 键;
    c->境界 = std::make_shared<境界>();
    c->境界->索引 = 键;
    c->境界->名称 = "元婴中期";
    c->_血量 = c->_血量上限 = 5000;
    c->_灵力 = c->_灵力上限 = 3000;
    c->_年龄 = 300;
    c->_年龄上限 = 800;
    return c;
}

// The protagonist with parents, a partner, two pets and 15 friends, each friend with a bag: 200 items.
std::shared_ptr<存档数据> 后期存档() {
    auto 根 = std::make_shared<存档数据>(5);
    auto 主 = 人("林小凡", 60);
    // Numbers the items and counts them at once: 3 worn, 47 in the bags and 15 friends with 10
    // each make 200. The check before the return compares this total, so a changed loop fails
    // loudly instead of quietly measuring another size.
    int32_t 件 = 0;
    主->武器 = 物品(件++);
    主->防具 = 物品(件++);
    主->功法 = 物品(件++);
    // Deals the 47 items out in turn, which puts 16, 16 and 15 in the three bags.
    for (int i = 0; i < 47; ++i)
        (i % 3 == 0 ? 主->装备背包 : i % 3 == 1 ? 主->消耗背包 : 主->功法背包).push_back(物品(件++));
    主->亲人列表 = {人("林父", 30), 人("林母", 31)};
    主->宠物列表 = {人("赤焰狐", 20), 人("雪狼", 22)};
    for (int f = 0; f < 15; ++f) {
        auto 友 = 人("好友" + std::to_string(f), 40 + f);
        友->武器 = 物品(件++);
        for (int i = 0; i < 9; ++i) 友->装备背包.push_back(物品(件++));
        主->好友列表.push_back(友);
    }
    // The partner is the same object as the fourth friend, so the root holds a character reachable
    // by two paths.
    主->道侣 = 主->好友列表[3];
    auto 槽 = std::make_shared<玩家>(空白构造);
    // Too large for a 32-bit integer, so the save carries a wide number as well.
    槽->_灵石 = 12'345'678'901;
    槽->角色 = 主;
    槽->地点 = std::make_shared<地点>();
    槽->地点->名称 = "昆仑墟";
    槽->地点->价值范围 = "300-500";
    for (const char* m : {"马匹", "飞剑", "仙鹤", "青鸾", "应龙"}) 槽->坐骑列表.insert(m, {true, 1000, 0.5f});
    槽->坐骑 = {"应龙", 0.5f};
    根->存档数组[0] = 槽;
    根->当前存档索引 = 0;
    if (件 != 200) throw std::logic_error("the late-game root should hold 200 items");
    return 根;
}

fs::path 目录() {
    fs::path d = fs::path(XIANLU_BUILD_DIR) / "bench-save";
    fs::create_directories(d);
    return d;
}

void 原样写入(const fs::path& 文件, const std::string& 内容) {
    // The temporary name is the full target name plus ".tmp", in the same folder, because rename
    // cannot cross file systems.
    const fs::path 临时 = fs::path(文件) += ".tmp";
    int fd = ::open(临时.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The chain stops at the first failure, so rename replaces the target only after a complete
    // write, a flush and a close. A short write counts as a failure and is not resumed.
    if (fd < 0 || ::write(fd, 内容.data(), 内容.size()) != static_cast<ssize_t>(内容.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(临时.c_str(), 文件.c_str()) != 0)
        throw std::runtime_error("raw write failed");
}

// The start must come from steady_clock too, since time points of different clocks cannot be
// subtracted.
double 秒(auto 开始) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - 开始).count();
}

// Alternates the two in every iteration so both see the same disk; reports both and their ratio.
void BM_SaveAgainstRawWrite(benchmark::State& state) {
    const auto 根 = 后期存档();
    // Serialized once, outside the timed parts, so the raw side pays for disk work alone while 存档
    // starts from the object graph.
    const std::string 字节 = 序列化存档(*根);
    const fs::path d = 目录();
    double 存档秒 = 0, 原样秒 = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        原样写入(d / "raw.txt", 字节);
        原样秒 += 秒(t0);
        auto t1 = std::chrono::steady_clock::now();
        存档(*根, d / "cd.txt");
        存档秒 += 秒(t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 存档秒 / n * 1e3;
    state.counters["raw_ms"] = 原样秒 / n * 1e3;
    // The iteration count cancels out, so the totals are divided directly: 3 s of saving over 2 s
    // of raw writing gives 1.5.
    state.counters["ratio"] = 存档秒 / 原样秒;
    state.counters["bytes"] = static_cast<double>(字节.size());
}
BENCHMARK(BM_SaveAgainstRawWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SerializeLateGame(benchmark::State& state) {
    const auto 根 = 后期存档();
    // DoNotOptimize keeps the unused text from being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(序列化存档(*根));
}
BENCHMARK(BM_SerializeLateGame)->Unit(benchmark::kMicrosecond);

void BM_ReadLateGame(benchmark::State& state) {
    const fs::path 文件 = 目录() / "read.txt";
    // The file is written once before the loop, so the iterations time reading alone.
    存档(*后期存档(), 文件);
    for (auto _ : state) benchmark::DoNotOptimize(读档(文件));
}
BENCHMARK(BM_ReadLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The write alone, without building the text: what the backup link and the folder sync add.
void BM_AtomicWriteOnly(benchmark::State& state) {
    const std::string 字节 = 序列化存档(*后期存档());
    const fs::path d = 目录();
    // Writes under a file name of its own, apart from the files of the other benchmarks.
    for (auto _ : state) 原子写入(d / "atomic.txt", 字节);
}
BENCHMARK(BM_AtomicWriteOnly)->Unit(benchmark::kMillisecond);

// Counterpart of BM_AtomicWriteOnly with the same text, so the gap between the two is the cost of
// the extra steps.
void BM_RawWriteOnly(benchmark::State& state) {
    const std::string 字节 = 序列化存档(*后期存档());
    const fs::path d = 目录();
    for (auto _ : state) 原样写入(d / "raw-only.txt", 字节);
}
BENCHMARK(BM_RawWriteOnly)->Unit(benchmark::kMillisecond);
}  // namespace
