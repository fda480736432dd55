#include "music/voices.hpp"

#include <stk/ADSR.h>
#include <stk/BiQuad.h>
#include <stk/OnePole.h>
#include <stk/SineWave.h>
#include <stk/Twang.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.hpp"

namespace {
constexpr float 采样率 = static_cast<float>(engine::audio_rate);
long 秒(float s) {
    return static_cast<long>(s * 采样率);
}

// A two-pole resonator rung by a strike: an impulse gives a sine of about the impulse's size,
// falling by 60 dB in `衰` seconds.
void 调谐(stk::BiQuad& q, double 频, double 衰) {
    const double w = 2 * 3.14159265358979 * 频 / 采样率;
    const double r = std::pow(0.001, 1.0 / (衰 * 采样率));
    q.setCoefficients(std::sin(w), 0, 0, -2 * r * std::cos(w), r * r, true);
}

// The last few milliseconds of a note fade out, so cutting it there makes no click.
float 收尾(long 余) {
    constexpr long 尾 = 441;
    return 余 >= 尾 ? 1.0f : static_cast<float>(余) / 尾;
}

// A plucked string: a waveguide string (stk::Twang) plucked by a short burst of softened noise.
class 琴 final : public 乐器 {
  public:
    explicit 琴(乐随机& 噪) : 乐器(噪), 弦_(40.0) {}
    void 起(float f, float 力, float) override {
        弦_.clear();
        弦_.setFrequency(f);
        弦_.setPluckPosition(0.2 + 0.1 * 噪_.小数());
        弦_.setLoopGain(0.996);
        软_.setPole(0.6);
        激_ = static_cast<long>(采样率 / f);
        力_ = 力;
        余_ = 秒(4.5f);
    }
    float 出() override {
        if (余_ <= 0) return 0;
        const double 入 = 激_ > 0 ? 软_.tick(噪_.噪声() * 力_) : 0.0;
        if (激_ > 0) --激_;
        const float y = static_cast<float>(弦_.tick(入)) * 收尾(余_);
        --余_;
        return y * 2.4f;
    }

  private:
    stk::Twang 弦_;
    stk::OnePole 软_;
    long 激_ = 0;
};

// An end-blown flute: a tone with weak overtones and the breath through a band around it, a slow
// swell and a late vibrato.
class 箫 final : public 乐器 {
  public:
    using 乐器::乐器;
    void 起(float f, float 力, float 长) override {
        基_.reset();
        二_.reset();
        基_.setFrequency(f);
        二_.setFrequency(2 * f);
        颤_.setFrequency(4.8);
        f_ = f;
        息_.setResonance(f, 0.985, true);
        包_.setAllTimes(0.14, 0.2, 0.8, 0.45);
        包_.keyOn();
        力_ = 力;
        持_ = 秒(长);
        余_ = 持_ + 秒(0.6f);
        t_ = 0;
    }
    float 出() override {
        if (余_ <= 0) return 0;
        if (t_ == 持_) 包_.keyOff();
        const double 颤 = t_ > 秒(0.35f) ? 0.004 * 颤_.tick() : 0.0;
        基_.setFrequency(f_ * (1 + 颤));
        二_.setFrequency(2 * f_ * (1 + 颤));
        const double 声 = 基_.tick() + 0.12 * 二_.tick() + 0.5 * 息_.tick(噪_.噪声() * 0.3);
        const float y = static_cast<float>(声 * 包_.tick()) * 力_ * 0.6f * 收尾(余_);
        ++t_;
        --余_;
        return y;
    }

  private:
    stk::SineWave 基_, 二_, 颤_;
    stk::BiQuad 息_;
    stk::ADSR 包_;
    double f_ = 440;
    long 持_ = 0, t_ = 0;
};

// A struck bell: a few inharmonic partials, each a resonator rung by one strike, the higher dying first.
class 磬 final : public 乐器 {
  public:
    using 乐器::乐器;
    void 起(float f, float 力, float) override {
        static constexpr double 比[] = {1.0, 2.32, 4.25, 6.63};
        static constexpr double 衰[] = {3.2, 1.8, 0.9, 0.5};  // seconds to fall by 60 dB
        for (int i = 0; i < 4; ++i) 调谐(谐_[i], std::min<double>(f * 比[i], 采样率 * 0.45), 衰[i]);
        击_ = 8;
        力_ = 力;
        余_ = 秒(3.5f);
    }
    float 出() override {
        if (余_ <= 0) return 0;
        double 入 = 0;
        if (击_ > 0) {
            入 = (击_ == 8 ? 1.0 : 0.3 * 噪_.噪声()) * 力_;
            --击_;
        }
        const double y =
            谐_[0].tick(入) + 0.6 * 谐_[1].tick(入) + 0.35 * 谐_[2].tick(入) + 0.2 * 谐_[3].tick(入);
        --余_;
        return static_cast<float>(y * 0.5) * 收尾(余_);
    }

  private:
    stk::BiQuad 谐_[4];
    int 击_ = 0;
};

// Struck wood: two quickly damped resonances and a click.
class 木 final : public 乐器 {
  public:
    using 乐器::乐器;
    void 起(float f, float 力, float) override {
        调谐(甲_, f, 0.09);
        调谐(乙_, std::min(f * 2.7f, 采样率 * 0.45f), 0.05);
        击_ = 30;
        力_ = 力;
        余_ = 秒(0.25f);
    }
    float 出() override {
        if (余_ <= 0) return 0;
        double 入 = 0;
        if (击_ > 0) {
            入 = 噪_.噪声() * 力_ * (击_ / 30.0);
            --击_;
        }
        const double y = 甲_.tick(入) + 0.5 * 乙_.tick(入);
        --余_;
        return static_cast<float>(y * 0.15) * 收尾(余_);
    }

  private:
    stk::BiQuad 甲_, 乙_;
    int 击_ = 0;
};

// A rush of air: noise through a band that sweeps down (a blow that missed).
class 风 final : public 乐器 {
  public:
    using 乐器::乐器;
    void 起(float f, float 力, float 长) override {
        f_ = f;
        力_ = 力;
        总_ = 余_ = 秒(std::max(0.05f, 长));
        带_.clear();
    }
    float 出() override {
        if (余_ <= 0) return 0;
        const float 进 = 1.0f - static_cast<float>(余_) / static_cast<float>(总_);
        if ((余_ & 31) == 0) 带_.setResonance(f_ * (1.6f - 进), 0.97, true);
        const float 包 = std::sin(3.14159265f * 进);
        --余_;
        return static_cast<float>(带_.tick(噪_.噪声())) * 包 * 力_;
    }

  private:
    stk::BiQuad 带_;
    float f_ = 1000;
    long 总_ = 1;
};
}  // namespace

float 频率(int 音高) {
    return 440.0f * std::pow(2.0f, static_cast<float>(音高 - 69) / 12.0f);
}

std::unique_ptr<乐器> 造乐器(声部 部, 乐随机& 噪声源) {
    switch (部) {
        case 声部::琴:
            return std::make_unique<琴>(噪声源);
        case 声部::箫:
            return std::make_unique<箫>(噪声源);
        case 声部::磬:
            return std::make_unique<磬>(噪声源);
        case 声部::木:
            return std::make_unique<木>(噪声源);
        case 声部::风:
            return std::make_unique<风>(噪声源);
    }
    return std::make_unique<琴>(噪声源);
}
