#include "music/score.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Semitones of 宫 商 角 徵 羽 above 宫.
constexpr std::array<int, 5> 五音{0, 2, 4, 7, 9};

struct 调 {
    int 宫;      // MIDI note of 宫
    int 主;      // the mode: which of the five is home (0 宫调 … 4 羽调)
    int 低, 高;  // the melody's range, in steps of the scale from the home note
    float 拍;    // seconds a beat
    声部 旋律;
    float 力度;
    bool 琴伴;  // low plucked notes under the melody
    bool 木鼓;  // wood on the beats
    bool 钟起;  // a bell opens the phrase
};

调 调式(心境 境) {
    switch (境) {
        case 心境::首页:
            return {62, 0, -2, 6, 0.95f, 声部::琴, 0.45f, true, false, false};
        case 心境::村镇:
            return {60, 3, -2, 5, 0.75f, 声部::琴, 0.42f, true, false, false};
        case 心境::宗门:
            return {62, 1, -1, 6, 1.05f, 声部::箫, 0.36f, true, false, true};
        case 心境::山海:
            return {57, 3, 0, 7, 0.85f, 声部::箫, 0.36f, true, false, false};
        case 心境::险地:
            return {57, 4, -3, 4, 0.9f, 声部::琴, 0.44f, true, true, false};
        case 心境::仙境:
            return {64, 0, 0, 8, 1.15f, 声部::箫, 0.32f, false, false, true};
        case 心境::战斗:
            return {57, 4, -2, 5, 0.36f, 声部::琴, 0.5f, true, true, false};
        case 心境::突破:
            return {62, 3, 0, 8, 0.6f, 声部::箫, 0.38f, false, false, true};
        case 心境::终局:
            return {55, 4, -3, 3, 1.3f, 声部::琴, 0.4f, false, false, true};
    }
    return {62, 0, 0, 5, 1, 声部::琴, 0.4f, true, false, false};
}

// The note `级` steps of the scale above the mode's home note.
int 音高(const 调& d, int 级) {
    const int 总 = d.主 + 级;
    const int 八度 = 总 >= 0 ? 总 / 5 : -((-总 + 4) / 5);
    return d.宫 + 12 * 八度 + 五音[static_cast<size_t>(总 - 5 * 八度)];
}
}  // namespace

心境 地点心境(std::string_view 名称, int32_t 解锁等级) {
    auto 有 = [&](std::string_view 字) { return 名称.find(字) != std::string_view::npos; };
    if (有("村") || 有("镇") || 有("城")) return 心境::村镇;
    if (有("宗") || 有("门") || 有("寺")) return 心境::宗门;
    if (有("山") || 有("岛") || 有("海") || 有("林")) return 心境::山海;
    if (有("战场") || 有("秘境") || 有("幽") || 有("魔")) return 心境::险地;
    if (有("仙") || 有("天")) return 心境::仙境;
    if (解锁等级 < 12) return 心境::村镇;
    if (解锁等级 < 40) return 心境::山海;
    return 解锁等级 < 60 ? 心境::险地 : 心境::仙境;
}

乐句 谱曲::下一句(心境 境) {
    乐句 句 = 作一句(境);
    // The same again would sound stuck: draw anew, and should the stream insist, end an octave higher.
    for (int 次 = 0; 句 == 上一句_ && 次 < 4; ++次) 句 = 作一句(境);
    if (句 == 上一句_ && !句.音符们.empty()) 句.音符们.back().音高 += 12;
    上一句_ = 句;
    return 句;
}

乐句 谱曲::作一句(心境 境) {
    const 调 d = 调式(境);
    乐句 句;
    // Beats of each note: mostly one or two, a held note at the end.
    static constexpr std::array<float, 6> 时值{1, 1, 1, 2, 0.5f, 1.5f};
    const int 音数 = 随机_.整数(4, 8);
    int 级 = 随机_.整数(0, 3);
    float 拍 = 0;
    if (d.钟起) 句.音符们.push_back({0, 4, 音高(d, 0) - 12, 0.5f, 声部::磬});
    for (int i = 0; i < 音数; ++i) {
        const bool 末 = i == 音数 - 1;
        float 值 = 末 ? 3.0f : 时值[static_cast<size_t>(随机_.整数(0, static_cast<int>(时值.size())))];
        if (末) 级 = 随机_.整数(0, 2) == 0 ? 0 : 3;  // home, or 徵 above it: closed or open
        const float 力 = d.力度 * (0.8f + 0.3f * 随机_.小数()) * (i == 0 ? 1.1f : 1.0f);
        句.音符们.push_back({拍 * d.拍, 值 * d.拍 * 0.95f, 音高(d, 级), 力, d.旋律});
        // A grace note before some plucked notes, as a 琴 slides into them.
        if (d.旋律 == 声部::琴 && 值 >= 2 && 随机_.整数(0, 3) == 0)
            句.音符们.push_back(
                {(拍 + 值 * 0.5f) * d.拍, 值 * 0.5f * d.拍, 音高(d, 级 + 1), 力 * 0.6f, d.旋律});
        if (d.琴伴 && (i == 0 || 随机_.整数(0, 3) == 0))
            句.音符们.push_back(
                {拍 * d.拍, 2 * d.拍, 音高(d, i == 0 ? 0 : 随机_.整数(-2, 2)) - 12, 0.32f, 声部::琴});
        拍 += 值;
        // A walk of small steps, kept in range.
        级 = std::clamp(级 + 随机_.整数(-2, 3), d.低, d.高);
    }
    if (d.木鼓)
        for (float b = 0; b < 拍; b += 1)
            句.音符们.push_back({b * d.拍, 0.1f, std::fmod(b, 4.0f) == 0 ? 45 : 52,
                                 std::fmod(b, 2.0f) == 0 ? 0.4f : 0.22f, 声部::木});
    std::stable_sort(句.音符们.begin(), 句.音符们.end(),
                     [](const 音符& a, const 音符& b) { return a.起 < b.起; });
    // A breath between phrases.
    句.长 = (拍 + static_cast<float>(随机_.整数(1, 3))) * d.拍;
    return 句;
}
