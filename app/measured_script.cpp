/*
 * Extends script mode for measuring: a driver that can paint its frames into an off-screen surface
 * and log their durations, a script verb that scrolls a view, and a component that ends the run
 * once the home screen is up. The driver wraps the base step, so painting falls inside the timed
 * span. The component reaches the front end through the platform's exit status and quit request.
 */
#include "app/measured_script.hpp"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "framework/registry.hpp"
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "framework/panel.hpp"

MeasuredDriver::MeasuredDriver(engine::Scene& scene, std::ostream& out, bool draw,
                               const std::filesystem::path& frame_times)
    : Driver(scene, out) {
    if (draw) {
        const engine::Vec2 size = scene.window_size();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        // A failed surface leaves the renderer null too, so one check covers both SDL calls.
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_)
            throw std::runtime_error(std::string("--draw: no software renderer: ") + SDL_GetError());
        painter_ = std::make_unique<engine::Painter>(renderer_, scene.fonts());
    }
    if (!frame_times.empty()) {
        times_.emplace(frame_times);
        if (!*times_) throw std::runtime_error("--frame-times: cannot write " + frame_times.string());
    }
}

MeasuredDriver::~MeasuredDriver() {
    // Reverse order of creation: the painter holds the renderer, which draws into the surface.
    // Left to member destruction, the painter would outlive both.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void MeasuredDriver::step() {
    const auto start = std::chrono::steady_clock::now();
    Driver::step();
    if (painter_) painter_->paint(scene());
    // The clock is read before the line is formatted and written, so logging stays out of its own
    // frame's time.
    if (times_)
        *times_ << fmt::format(
            "{:.3f}\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void register_scroll_verb() {
    engine::Driver::register_verb("scroll", [](engine::Driver& d, std::string_view args) {
        while (!args.empty() && args.front() == ' ') args.remove_prefix(1);
        while (!args.empty() && (args.back() == ' ' || args.back() == '\r')) args.remove_suffix(1);
        // Splits at the last space, so a name may contain spaces: "a b 0.5" gives "a b" and "0.5".
        const auto space = args.rfind(' ');
        if (space == std::string_view::npos) throw engine::DriverError("scroll: expected NAME POSITION");
        const std::string_view name = args.substr(0, space);
        const std::string number(args.substr(space + 1));
        float position = 0;
        try {
            size_t used = 0;
            position = std::stof(number, &used);
            // stof stops at the first character it can't use: "0.5x" uses 3 of 4. The throw lands
            // in the handler below, giving the same message as text with no number.
            if (used != number.size()) throw std::invalid_argument(number);
        } catch (const std::exception&) {
            throw engine::DriverError(fmt::format("scroll: \"{}\" is not a number", number));
        }
        // Written as a negation so that NaN, which stof accepts, is refused too.
        if (!(position >= 0 && position <= 1))
            throw engine::DriverError(fmt::format("scroll: {} is not in [0, 1]", number));
        engine::Node* node = d.find_visible(name);
        auto* view = node ? node->get<engine::ScrollView>() : nullptr;
        if (!view)
            throw engine::DriverError(fmt::format("scroll {}: no visible scroll view by that name", name));
        view->vertical_position(position);
        d.frames(1);
    });
}

namespace {
// Asks the front end to stop once the home screen is on: the frame that runs this step is drawn
// before the window loop sees the request. Until then the exit status says it never came.
class QuitOnceHomeShown : public engine::Component {
  protected:
    void awake() override {
        // A failure status set earlier is kept.
        if (engine::platform().exit_status() == 0) engine::platform().exit_status(home_never_shown);
    }
    void update() override {
        auto& panels = 资源脚本::单例().面板字典;
        if (!panels.contains("首页") || !panels.at("首页")) return;
        engine::Node& home = panels.at("首页")->node();
        if (!home.active_in_hierarchy()) return;
        for (const char* button : {"0", "1", "2", "3"}) {
            engine::Node* b = home.find_descendant(button);
            if (!b || !b->active_in_hierarchy()) return;
        }
        // Clears only the mark set in awake; any other status survives the quit.
        if (engine::platform().exit_status() == home_never_shown) engine::platform().exit_status(0);
        engine::platform().quit();
    }

  private:
    static constexpr int home_never_shown = 3;
};
}  // namespace

void quit_once_home_shown(engine::Scene& scene) {
    scene.root().create_child("首帧计时").add<QuitOnceHomeShown>();
}
