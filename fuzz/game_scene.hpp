#pragma once
// What the harnesses that play the game share: for every input a fresh registry, event centre and
// seed, the start-up scene over the shipped assets on the test driver (strict: whatever the game
// contains ends the verb), and a budget of virtual time so that no input runs for long.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/start_scene.hpp"
#include "ads/desktop_provider.hpp"
#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "fuzz/save_graph.hpp"
#include "model/random.hpp"
#include "screens/startup.hpp"

namespace fuzz {

inline constexpr std::string_view over_budget = "fuzz: out of virtual time";

// Every frame past the budget throws, so every verb after it fails with that message.
class TimeBudget : public engine::Component {
  public:
    TimeBudget(engine::Scene& scene, double seconds) : scene_(scene), end_(scene.time() + seconds) {}

  protected:
    void update() override {
        if (scene_.time() > end_) throw std::runtime_error(std::string(over_budget));
    }

  private:
    engine::Scene& scene_;
    double end_;
};

struct GameScene {
    单例替换<资源脚本> registry;
    单例替换<事件脚本> events;
    std::shared_ptr<桌面激励视频> videos =
        std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    engine::TestDriver driver;

    // data_dir empty: a temp folder of the driver's own, removed with it.
    GameScene(double budget_seconds, std::filesystem::path data_dir = {})
        : driver(engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS,
                                           .data_dir = std::move(data_dir)}) {
        seed_random_source(1);
        注册广告指令();
        构建启动场景(driver.scene().root(), videos);
        driver.settle();
        driver.scene().root().add<TimeBudget>(driver.scene(), budget_seconds);
    }
    ~GameScene() {
        if (const auto& root = registry->存档) cut_links(*root);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
};

// Whether contained errors are only the budget running out (not a fault of the game).
inline bool only_over_budget(std::string_view errors) {
    for (size_t at = 0; at < errors.size();) {
        size_t end = errors.find('\n', at);
        if (end == std::string_view::npos) end = errors.size();
        if (errors.substr(at, end - at).find(over_budget) == std::string_view::npos) return false;
        at = end + 1;
    }
    return true;
}

// A fault the game contained while the harness played: reported as a crash.
[[noreturn]] inline void game_fault(std::string_view what) {
    std::fprintf(stderr, "the game contained an error:\n%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
