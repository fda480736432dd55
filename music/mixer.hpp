#pragma once
// 乐坊: the music and the sounds mixed for the audio device. The game's thread tells it what
// happens (a mood, a sound, the volumes); the audio thread renders, so every change is a message
// taken at the start of the next block. Rendering is a function of the seed and the messages in
// order: the same seed and the same messages at the same samples give the same samples.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio.hpp"
#include "framework/sound.hpp"
#include "music/random.hpp"
#include "music/score.hpp"
#include "music/voices.hpp"

namespace stk {
class JCRev;
}

class 乐坊 : public engine::AudioSource {
  public:
    explicit 乐坊(uint64_t 种子);
    ~乐坊() override;

    // The game's thread.
    void 换心境(心境 境);  // the new mood's phrases fade in as the old ones fade out
    void 响(声响 s);
    void 音量(int32_t 音乐, int32_t 音效, bool 静音);  // 0–100 each

    // The audio thread.
    void render(float* out, int frames) override;

    // Seconds it takes a mood to give way to the next.
    static constexpr float 交替秒 = 2.5f;

  private:
    struct 消息 {
        enum 类 { 换境, 出声, 调量 } 种;
        心境 境 = 心境::首页;
        声响 声 = 声响::按下;
        int32_t 乐 = 0, 效 = 0;
        bool 静 = false;
    };
    struct 嗓 {
        声部 部;
        std::unique_ptr<乐器> 器;
        int 归 = -1;  // 0 or 1: a mood's player; 2: the sounds
        int64_t 起于 = 0;
        float 声像 = 0.5f;  // 0 left … 1 right
    };
    struct 乐手 {
        std::optional<心境> 境;
        乐句 句;
        size_t 下个 = 0;
        int64_t 句起 = 0;  // sample where the phrase began
        float 增益 = 0, 目标 = 0;
    };
    struct 待响 {
        int64_t 于;
        音符 符;
    };

    void 收消息();
    void 奏(const 音符& 符, int 归);
    void 排声(声响 s);
    void 推进乐手(乐手& 手);
    void 转入(心境 境);

    std::mutex 锁_;
    std::vector<消息> 来信_;
    std::vector<消息> 手头_;
    乐随机 噪声_;
    谱曲 谱_;
    std::vector<嗓> 嗓们_;
    乐手 手_[2];
    int 主手_ = 0;
    std::optional<心境> 归境_;  // the mood a breakthrough returns to
    std::vector<待响> 待响们_;
    std::unique_ptr<stk::JCRev> 混响_;
    int64_t 时_ = 0;  // samples rendered
    float 乐量_ = 0, 乐目标_ = 0.36f, 效量_ = 0, 效目标_ = 0.64f;
};

// What a volume of 0–100 multiplies by (the ear hears loudness roughly so).
float 音量增益(int32_t 量, bool 静音);
