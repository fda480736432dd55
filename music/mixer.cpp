#include "music/mixer.hpp"

#include <stk/JCRev.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float 采样率 = static_cast<float>(engine::audio_rate);
// 50 ms from silence to full: a volume change is heard at once and makes no click.
constexpr float 音量步 = 1.0f / (0.05f * 采样率);
constexpr float 交替步 = 1.0f / (乐坊::交替秒 * 采样率);

float 趋近(float 现, float 目标, float 步) {
    return 目标 > 现 ? std::min(目标, 现 + 步) : std::max(目标, 现 - 步);
}

// Peaks are rounded off below full scale: the mix never clips, however many voices meet.
float 限幅(float x) {
    constexpr float 顶 = 0.97f;
    return 顶 * std::tanh(x / 顶);
}

struct 声部数 {
    声部 部;
    int 个;
};
constexpr 声部数 编制[] = {{声部::琴, 12}, {声部::箫, 4}, {声部::磬, 4}, {声部::木, 6}, {声部::风, 2}};

// Each sound as notes: (delay s, voice, pitch, force, held s).
struct 声符 {
    float 迟;
    声部 部;
    int 音高;
    float 力;
    float 长;
};
std::vector<声符> 声谱(声响 s) {
    switch (s) {
        case 声响::按下:
            return {{0, 声部::木, 88, 0.28f, 0.1f}};
        case 声响::一年:
            return {{0, 声部::琴, 62, 0.5f, 1}, {0.09f, 声部::琴, 69, 0.32f, 1}};
        case 声响::突破:
            return {{0, 声部::磬, 62, 0.9f, 3}, {0.02f, 声部::磬, 74, 0.45f, 3}};
        case 声响::收获:
            return {{0, 声部::琴, 74, 0.42f, 1}, {0.08f, 声部::琴, 81, 0.38f, 1}};
        case 声响::命中:
            return {{0, 声部::木, 47, 0.9f, 0.1f}, {0, 声部::琴, 38, 0.5f, 0.5f}};
        case 声响::落空:
            return {{0, 声部::风, 0, 0.5f, 0.28f}};
        case 声响::倒下:
            return {
                {0, 声部::琴, 50, 0.5f, 1}, {0.13f, 声部::琴, 45, 0.45f, 1}, {0.28f, 声部::琴, 38, 0.5f, 1}};
        case 声响::胜利:
            return {{0, 声部::琴, 62, 0.45f, 1},
                    {0.1f, 声部::琴, 64, 0.45f, 1},
                    {0.2f, 声部::琴, 66, 0.45f, 1},
                    {0.3f, 声部::琴, 69, 0.5f, 1},
                    {0.42f, 声部::磬, 74, 0.6f, 2}};
        case 声响::战败:
            return {{0, 声部::琴, 69, 0.45f, 1},
                    {0.18f, 声部::琴, 64, 0.45f, 1},
                    {0.36f, 声部::琴, 62, 0.45f, 1},
                    {0.56f, 声部::琴, 57, 0.5f, 1},
                    {0.6f, 声部::磬, 45, 0.5f, 3}};
        case 声响::提示:
            return {{0, 声部::磬, 86, 0.22f, 1}};
        case 声响::成就:
            return {
                {0, 声部::磬, 74, 0.6f, 2}, {0.14f, 声部::磬, 81, 0.5f, 2}, {0.28f, 声部::琴, 86, 0.4f, 1}};
    }
    return {};
}
}  // namespace

float 音量增益(int32_t 量, bool 静音) {
    if (静音 || 量 <= 0) return 0;
    const float v = static_cast<float>(std::min(量, 100)) / 100.0f;
    return v * v;
}

乐坊::乐坊(uint64_t 种子)
    : 噪声_(种子 ^ 0x6E6F697365ull), 谱_(种子), 混响_(std::make_unique<stk::JCRev>(2.8)) {
    乐目标_ = 音量增益(60, false);
    效目标_ = 音量增益(80, false);
    乐量_ = 乐目标_;
    效量_ = 效目标_;
    for (const auto& [部, 个] : 编制)
        for (int i = 0; i < 个; ++i) 嗓们_.push_back({部, 造乐器(部, 噪声_)});
}

乐坊::~乐坊() = default;

void 乐坊::换心境(心境 境) {
    std::lock_guard l(锁_);
    来信_.push_back({消息::换境, 境});
}
void 乐坊::响(声响 s) {
    std::lock_guard l(锁_);
    来信_.push_back({消息::出声, {}, s});
}
void 乐坊::音量(int32_t 音乐, int32_t 音效, bool 静音) {
    std::lock_guard l(锁_);
    来信_.push_back({消息::调量, {}, {}, 音乐, 音效, 静音});
}

void 乐坊::收消息() {
    {
        std::lock_guard l(锁_);
        手头_.swap(来信_);
    }
    for (const 消息& m : 手头_) {
        switch (m.种) {
            case 消息::换境: {
                if (m.境 != 心境::突破) 归境_ = m.境;
                转入(m.境);
                break;
            }
            case 消息::出声:
                排声(m.声);
                break;
            case 消息::调量:
                乐目标_ = 音量增益(m.乐, m.静);
                效目标_ = 音量增益(m.效, m.静);
                // Before the first sample there is nothing to ramp from.
                if (时_ == 0) 乐量_ = 乐目标_, 效量_ = 效目标_;
                break;
        }
    }
    手头_.clear();
}

void 乐坊::转入(心境 境) {
    乐手& 主 = 手_[主手_];
    if (主.境 == 境) return;
    // The playing mood fades; the other player takes the new one from its first phrase.
    主.目标 = 0;
    主手_ = 1 - 主手_;
    乐手& 新 = 手_[主手_];
    新 = 乐手{境, 谱_.下一句(境), 0, 时_, 新.增益, 1};
}

void 乐坊::排声(声响 s) {
    for (const 声符& f : 声谱(s)) {
        音符 符{0, f.长, f.音高, f.力, f.部};
        const int64_t 于 = 时_ + static_cast<int64_t>(f.迟 * 采样率);
        if (于 == 时_)
            奏(符, 2);
        else
            待响们_.push_back({于, 符});
    }
}

void 乐坊::奏(const 音符& 符, int 归) {
    // A free voice of the part, else the oldest one (it is cut short, faded by the new note's start).
    嗓* 用 = nullptr;
    for (嗓& z : 嗓们_) {
        if (z.部 != 符.部) continue;
        if (!z.器->响着()) {
            用 = &z;
            break;
        }
        if (!用 || z.起于 < 用->起于) 用 = &z;
    }
    if (!用) return;
    const float 频 = 符.部 == 声部::风 ? 1400.0f : 频率(符.音高);
    用->器->起(频, 符.力度, 符.长);
    用->归 = 归;
    用->起于 = 时_;
    // High notes a little right, low ones a little left, as a player's hands sit.
    用->声像 = std::clamp(0.5f + static_cast<float>(符.音高 - 62) / 60.0f, 0.25f, 0.75f);
}

void 乐坊::推进乐手(乐手& 手) {
    if (!手.境 || (手.增益 <= 0 && 手.目标 <= 0)) return;
    const int64_t 过 = 时_ - 手.句起;
    while (手.下个 < 手.句.音符们.size() && static_cast<int64_t>(手.句.音符们[手.下个].起 * 采样率) <= 过)
        奏(手.句.音符们[手.下个++], static_cast<int>(&手 - 手_));
    if (过 >= static_cast<int64_t>(手.句.长 * 采样率) && 手.目标 > 0) {
        // A breakthrough is one phrase: then the mood it broke into returns.
        if (*手.境 == 心境::突破 && 归境_) return 转入(*归境_);
        手.句 = 谱_.下一句(*手.境);
        手.下个 = 0;
        手.句起 = 时_;
    }
}

void 乐坊::render(float* out, int frames) {
    收消息();
    for (int i = 0; i < frames; ++i) {
        if (!待响们_.empty()) {
            for (auto it = 待响们_.begin(); it != 待响们_.end();) {
                if (it->于 <= 时_) {
                    奏(it->符, 2);
                    it = 待响们_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (乐手& 手 : 手_) {
            推进乐手(手);
            手.增益 = 趋近(手.增益, 手.目标, 交替步);
        }
        乐量_ = 趋近(乐量_, 乐目标_, 音量步);
        效量_ = 趋近(效量_, 效目标_, 音量步);
        float 乐左 = 0, 乐右 = 0, 效左 = 0, 效右 = 0;
        for (嗓& z : 嗓们_) {
            if (!z.器->响着()) continue;
            const float s = z.器->出();
            if (z.归 == 2) {
                效左 += s * (1 - z.声像);
                效右 += s * z.声像;
            } else {
                const float g = 手_[z.归].增益;
                乐左 += s * g * (1 - z.声像);
                乐右 += s * g * z.声像;
            }
        }
        // The music's room, before its volume: at 0 the tail is silent too.
        混响_->tick(0.5 * (乐左 + 乐右));
        乐左 += 0.25f * static_cast<float>(混响_->lastOut(0));
        乐右 += 0.25f * static_cast<float>(混响_->lastOut(1));
        out[2 * i] = 限幅(乐左 * 乐量_ + 效左 * 效量_);
        out[2 * i + 1] = 限幅(乐右 * 乐量_ + 效右 * 效量_);
        ++时_;
    }
}
