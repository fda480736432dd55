// The music and the sounds rendered offline, as the device would take them: the same seed gives
// the same samples, nothing clips, a volume of 0 is silence, a volume change makes no click, and
// the score keeps to its five notes without repeating a phrase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/music/render.hpp"

namespace {
using xianlu_test::渲染;
constexpr int 率 = engine::audio_rate;

std::vector<float> 一段(uint64_t 种子, 心境 境, double 秒) {
    乐坊 坊(种子);
    坊.换心境(境);
    坊.响(声响::一年);
    auto 出 = 渲染(坊, 秒 / 2);
    坊.响(声响::突破);
    坊.响(声响::命中);
    auto 后 = 渲染(坊, 秒 / 2);
    出.insert(出.end(), 后.begin(), 后.end());
    return 出;
}

float 峰值(const std::vector<float>& v, size_t 起 = 0, size_t 止 = SIZE_MAX) {
    float 峰 = 0;
    for (size_t i = 起; i < std::min(止, v.size()); ++i) 峰 = std::max(峰, std::fabs(v[i]));
    return 峰;
}

// The largest jump between two samples of one channel in [起, 止) (interleaved indices).
float 最大跳变(const std::vector<float>& v, size_t 起, size_t 止) {
    float 跳 = 0;
    for (size_t i = std::max<size_t>(起, 2); i < std::min(止, v.size()); ++i)
        跳 = std::max(跳, std::fabs(v[i] - v[i - 2]));
    return 跳;
}

TEST(乐坊, 同一种子同样的采样_别的种子不同) {
    const auto 甲 = 一段(7, 心境::首页, 4);
    EXPECT_EQ(甲, 一段(7, 心境::首页, 4));
    EXPECT_NE(甲, 一段(8, 心境::首页, 4));
    EXPECT_GT(峰值(甲), 0.05f) << "the home screen has music";
    // How the device cuts its blocks changes nothing.
    乐坊 坊(7);
    坊.换心境(心境::首页);
    坊.响(声响::一年);
    EXPECT_EQ(渲染(坊, 2, 97), std::vector<float>(甲.begin(), 甲.begin() + 2 * 2 * 率));
}

TEST(乐坊, 每种心境每个音量都不破音) {
    // Full volume is the loudest; a low one once, for the path through the same ramps.
    std::vector<std::pair<心境, int32_t>> 例;
    for (心境 境 : 全部心境) 例.push_back({境, 100});
    例.push_back({心境::战斗, 30});
    for (const auto& [境, 量] : 例) {
        SCOPED_TRACE(testing::Message() << "mood " << static_cast<int>(境) << " volume " << 量);
        乐坊 坊(static_cast<uint64_t>(境) + 1);
        坊.音量(量, 量, false);
        坊.换心境(境);
        auto 出 = 渲染(坊, 2);
        // Every sound at once, on top of the music in full: the worst pile-up there is.
        for (int s = 0; s <= static_cast<int>(声响::成就); ++s) 坊.响(static_cast<声响>(s));
        const auto 后 = 渲染(坊, 1);
        出.insert(出.end(), 后.begin(), 后.end());
        EXPECT_TRUE(std::all_of(出.begin(), 出.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_LT(峰值(出), 1.0f);
        EXPECT_GT(峰值(后), 0.2f * static_cast<float>(量) / 100) << "the sounds are heard";
    }
}

TEST(乐坊, 音量为零或静音写出静音) {
    struct 例 {
        int32_t 音乐, 音效;
        bool 静音;
    };
    for (const 例& c : {例{0, 0, false}, 例{100, 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.音乐 << " " << c.音效 << " " << c.静音);
        乐坊 坊(3);
        坊.换心境(心境::战斗);
        渲染(坊, 2);
        坊.音量(c.音乐, c.音效, c.静音);
        坊.响(声响::胜利);
        const auto 出 = 渲染(坊, 2);
        // The fade takes 50 ms; after it every sample is zero, the room's echo included.
        EXPECT_EQ(峰值(出, 2 * 率 / 10), 0.0f);
        EXPECT_GT(峰值(出, 0, 2 * 率 / 100), 0.0f) << "it fades, not cuts";
    }
    // One volume at 0 leaves the other heard.
    乐坊 坊(3);
    坊.音量(0, 80, false);
    坊.换心境(心境::首页);
    渲染(坊, 1);
    EXPECT_EQ(峰值(渲染(坊, 1)), 0.0f) << "no music";
    坊.响(声响::突破);
    EXPECT_GT(峰值(渲染(坊, 0.5)), 0.1f) << "the bell";
}

TEST(乐坊, 改音量渐变无爆音) {
    // The same music with and without the change: the change may add no jump larger than the music's own.
    struct 例 {
        int32_t 从, 到;
    };
    for (const 例& c : {例{100, 0}, 例{0, 100}, 例{20, 100}}) {
        SCOPED_TRACE(testing::Message() << c.从 << " -> " << c.到);
        乐坊 定(11), 变(11);
        for (乐坊* 坊 : {&定, &变}) {
            坊->换心境(心境::山海);
            坊->响(声响::一年);
        }
        定.音量(100, 100, false);
        变.音量(c.从, c.从, false);
        渲染(定, 3);
        渲染(变, 3);
        变.音量(c.到, c.到, false);
        const auto 甲 = 渲染(定, 0.5), 乙 = 渲染(变, 0.5);
        ASSERT_GT(峰值(甲), 0.05f) << "music to hear the change on";
        EXPECT_LE(最大跳变(乙, 0, 乙.size()), 最大跳变(甲, 0, 甲.size()) + 0.01f);
        // And it is done within 100 ms.
        if (c.到 == 0) EXPECT_EQ(峰值(乙, 2 * 率 / 10), 0.0f);
        if (c.到 == 100)
            EXPECT_EQ(std::vector<float>(甲.begin() + 2 * 率 / 10, 甲.end()),
                      std::vector<float>(乙.begin() + 2 * 率 / 10, 乙.end()));
    }
}

TEST(乐坊, 换心境时旧的淡出新的淡入) {
    乐坊 坊(5);
    坊.换心境(心境::首页);
    渲染(坊, 4);
    坊.换心境(心境::战斗);
    // The battle's wood drum comes in under the fading home music, never a silent gap of a second.
    const auto 出 = 渲染(坊, 乐坊::交替秒 + 1);
    for (size_t 秒起 = 0; 秒起 + 2 * 率 <= 出.size(); 秒起 += 2 * 率 / 2)
        EXPECT_GT(峰值(出, 秒起, 秒起 + 2 * 率), 0.01f) << "at " << 秒起 / 2.0 / 率 << " s";
}

TEST(谱曲, 每种心境只用五声且不连着重复一句) {
    for (心境 境 : 全部心境) {
        SCOPED_TRACE(static_cast<int>(境));
        谱曲 谱(42);
        乐句 上;
        std::set<int> 音级;
        for (int i = 0; i < 300; ++i) {
            乐句 句 = 谱.下一句(境);
            ASSERT_FALSE(句.音符们.empty());
            EXPECT_NE(句, 上) << "phrase " << i;
            EXPECT_GT(句.长, 句.音符们.back().起);
            for (const 音符& 符 : 句.音符们)
                if (符.部 != 声部::木 && 符.部 != 声部::风) 音级.insert(符.音高 % 12);
            上 = std::move(句);
        }
        EXPECT_EQ(音级.size(), 5u) << "宫 商 角 徵 羽, and nothing else";
    }
}

TEST(谱曲, 地点按其名归入一种心境) {
    const std::pair<const char*, 心境> 例[] = {
        {"青牛村", 心境::村镇},   {"落霞镇", 心境::村镇},   {"青云宗", 心境::宗门},
        {"万妖山脉", 心境::山海}, {"东海仙岛", 心境::山海}, {"天魔古战场", 心境::险地},
        {"九幽秘境", 心境::险地}, {"昆仑仙墟", 心境::仙境}, {"天外天", 心境::仙境},
        {"登仙台", 心境::仙境},
    };
    for (const auto& [名, 境] : 例) EXPECT_EQ(地点心境(名, 1), 境) << 名;
    // A name that says nothing goes by how deep into the world the place lies.
    EXPECT_EQ(地点心境("某处", 1), 心境::村镇);
    EXPECT_EQ(地点心境("某处", 80), 心境::仙境);
}
}  // namespace
