// The audio device layer: no device means silence and no error; a hidden window fades out and
// stops asking its source; the process's device opens only when the run allows it.
#include "engine/audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine.hpp"
#include "engine/frontends.hpp"

namespace {
// A constant tone, counting the blocks asked of it.
struct 常音 final : engine::AudioSource {
    int 次 = 0;
    void render(float* out, int frames) override {
        ++次;
        std::fill(out, out + 2 * frames, 0.5f);
    }
};

TEST(Audio, WithoutLeaveOrWithTheDummyDriverNothingOpensAndNothingFails) {
    for (engine::AudioMode mode : {engine::AudioMode::off, engine::AudioMode::clocked}) {
        engine::Audio a;
        a.allow(mode);
        // The tests run with SDL_AUDIODRIVER=dummy: the game is silent there, as with no device.
        EXPECT_FALSE(a.play(std::make_shared<常音>()));
        EXPECT_FALSE(a.open());
        a.advance(1.0);
        a.stop();
    }
    // Live, the device is looked for a moment later; the dummy driver then gives none.
    engine::Audio a;
    a.allow(engine::AudioMode::live);
    EXPECT_TRUE(a.play(std::make_shared<常音>()));
    for (int i = 0; i < 300 && a.open(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(a.open());
    a.stop();
    // Stopped before the look, nothing waits for it.
    engine::Audio b;
    b.allow(engine::AudioMode::live);
    b.play(std::make_shared<常音>());
    b.stop();
    EXPECT_FALSE(b.open());
}

TEST(Audio, HiddenFadesOutThenStopsAskingAndShownFadesIn) {
    engine::Audio a;
    auto 源 = std::make_shared<常音>();
    a.allow(engine::AudioMode::live);
    a.play(源);  // no device here: mix() is what the device's callback would call
    std::vector<float> 块(2 * 512);
    a.mix(块.data(), 512);
    EXPECT_EQ(块.front(), 0.5f);

    a.hidden(true);
    a.mix(块.data(), 512);
    // A fade, not a cut: each step small, and silent by the block's end (10 ms).
    for (size_t i = 2; i < 块.size(); ++i) EXPECT_LE(std::abs(块[i] - 块[i - 2]), 0.01f);
    EXPECT_EQ(块.back(), 0.0f);
    const int 次 = 源->次;
    a.mix(块.data(), 512);
    EXPECT_EQ(源->次, 次) << "hidden, the source's time stands still";
    EXPECT_TRUE(std::all_of(块.begin(), 块.end(), [](float x) { return x == 0; }));

    a.hidden(false);
    a.mix(块.data(), 512);
    EXPECT_LT(块.front(), 0.01f);
    EXPECT_EQ(块.back(), 0.5f);
}
}  // namespace

namespace {
// The window's own events, as a desktop sends them when it hides, minimises and brings the window
// back: pushed by a component each frame as the script says, what the device heard read the next.
struct 窗事件 final : engine::Component {
    std::vector<Uint8> 脚本;  // the event to push in each frame (0: none)
    std::vector<bool> 听到;   // whether the output was hidden at each frame's start
    void update() override {
        听到.push_back(engine::audio().hidden());
        const size_t i = 听到.size() - 1;
        if (i < 脚本.size() && 脚本[i]) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = 脚本[i];
            SDL_PushEvent(&e);
        }
    }
};
}  // namespace

TEST(Audio, TheWindowHiddenOrMinimisedIsSilentUntilShownAgain) {
    engine::TestDriver d;
    auto root = std::make_unique<engine::Node>("根");
    auto& 窗 = root->add<窗事件>();
    // The first update is show()'s, before there is a window.
    窗.脚本 = {0, SDL_WINDOWEVENT_MINIMIZED, 0, SDL_WINDOWEVENT_RESTORED,
               0, SDL_WINDOWEVENT_HIDDEN,    0, SDL_WINDOWEVENT_SHOWN};
    d.show(std::move(root));
    EXPECT_EQ(engine::run_window(d.scene(), {360, 720}, "仙路", 8), 0);
    engine::audio().hidden(false);
    EXPECT_EQ(窗.听到, (std::vector<bool>{false, false, true, true, false, false, true, true, false}));
}
