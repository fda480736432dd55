#include "music/director.hpp"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <random>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "framework/registry.hpp"
#include "framework/settings.hpp"
#include "framework/sound.hpp"
#include "model/player.hpp"
#include "music/mixer.hpp"

namespace {
std::shared_ptr<乐坊> 当前;
bool 记下_ = false;

constexpr std::string_view 声响名[] = {"按下", "一年", "突破", "收获", "命中", "落空",
                                       "倒下", "胜利", "战败", "提示", "成就"};
constexpr std::string_view 场合名[] = {"首页", "地点", "战斗", "突破", "终局"};

void 记(std::string_view 类, std::string_view 名) {
    if (!记下_) return;
    const engine::Scene* 场景 = engine::Scene::current_or_null();
    std::cerr << 类 << ": " << 名 << " " << fmt::format("{:.3f}", 场景 ? 场景->time() : 0.0) << "\n";
}

// The mood of the place the current slot is in; the home screen's when there is none.
心境 此地心境() {
    try {
        auto 玩 = 资源脚本::单例().玩家();
        if (玩 && 玩->地点) return 地点心境(玩->地点->名称, 玩->地点->解锁等级);
    } catch (const std::exception&) {
        // No save root yet: nowhere to be but home.
    }
    return 心境::首页;
}

void 响(声响 s) {
    if (!当前) return;
    记("sound", 声响名[static_cast<size_t>(s)]);
    当前->响(s);
}

void 到(场合 c) {
    if (!当前) return;
    记("music", 场合名[static_cast<size_t>(c)]);
    switch (c) {
        case 场合::首页:
            return 当前->换心境(心境::首页);
        case 场合::地点:
            return 当前->换心境(此地心境());
        case 场合::战斗:
            return 当前->换心境(心境::战斗);
        case 场合::突破:
            return 当前->换心境(心境::突破);
        case 场合::终局:
            return 当前->换心境(心境::终局);
    }
}

void 量(int32_t 音乐, int32_t 音效, bool 静音) {
    if (当前) 当前->音量(音乐, 音效, 静音);
}
}  // namespace

namespace 乐师 {
void 开始(std::optional<uint64_t> 种子, engine::Preferences& 设置存储, bool 记下) {
    记下_ = 记下;
    // The music's own seed: the game's --seed gives the same music too, without touching its stream.
    auto 坊 = std::make_shared<乐坊>(种子 ? *种子 : std::random_device{}());
    const 设置 值 = 读取设置(设置存储).值;
    坊->音量(值.音乐, 值.音效, 值.静音);
    if (!engine::audio().play(坊)) return;
    当前 = std::move(坊);
    声音接线 = {响, 到, 量};
}

void 停止() {
    engine::audio().stop();
    当前.reset();
}

乐坊* 正在奏() {
    return 当前.get();
}
}  // namespace 乐师
