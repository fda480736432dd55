#pragma once
// The scene: the canvas root node, assets, platform, fonts, the clock and the frame loop.
// One scene runs at a time (engine::scene() reaches it from game code).
//
// Frame order: input → arrivals of background loads (request order) → first-shown steps →
// per-frame steps → routines → deferred destroys → layout → draw (the front end draws).
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/focus.hpp"
#include "engine/fonts.hpp"
#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "engine/platform.hpp"
#include "engine/rich_text.hpp"

namespace engine {

class Component;
class InputField;

// A contained error made fatal by strict mode (tests, --strict).
struct ContainedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using BindingId = uint64_t;

// The keys the game reads (docs/keys.md). back is the platform's back button (Android's, AC_BACK):
// it acts as escape.
enum class Key {
    enter,
    space,
    escape,
    backspace,
    up,
    down,
    tab,
    digit1,
    digit2,
    digit3,
    letter_a,
    f11,
    other
};

struct InputEvent {
    enum class Kind { pointer_down, pointer_move, pointer_up, wheel, key, text, editing } kind = Kind::key;
    Vec2 position{};  // canvas units
    float wheel = 0;  // steps, positive = up
    Key key = Key::other;
    std::string text{};  // typed text (kind text) or the IME composition (kind editing)
    bool touch = false;  // pointer_down / pointer_up of a finger (press_target widens its reach)
};

// The least a finger's target measures each way, in canvas units: 44 CSS px on the narrowest phone
// (360 × 640, where the 1080-unit canvas is 320 px wide).
inline constexpr float touch_target_min = 44 * 1080.0f / 320;

struct Toast {
    std::string message;
    double until;  // clock time it disappears
};

// A visible toast as it is drawn: its lines (font size toast_font_size) and its box on the canvas.
struct PlacedToast {
    std::vector<TextLine> lines;
    Rect box;
};
inline constexpr float toast_font_size = 36;

struct SceneOptions {
    std::filesystem::path assets_root{};
    bool strict = false;
    Vec2 window_size{540, 1080};  // pixels; the virtual window of headless runs, shot size
    std::string font_file{};      // empty: found through fontconfig
    double toast_seconds = 2.0;
};

class Scene {
  public:
    // platform may be null: a DesktopPlatform with a data dir under the system temp dir is made
    // (tests); front ends pass their own.
    explicit Scene(SceneOptions options, std::unique_ptr<Platform> platform = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    static Scene* current_or_null();

    Node& root() { return *root_; }  // the canvas: 1080 × 2160, origin bottom-left
    Assets& assets() { return *assets_; }
    Platform& platform() { return *platform_; }
    Fonts& fonts() { return *fonts_; }
    const SceneOptions& options() const { return options_; }

    // --- frames ---------------------------------------------------------------------------------
    void frame(double dt = 1.0 / 60);  // one frame, draw excepted
    void layout();                     // the layout step alone (idempotent)
    // Runs fn after every layout while owner lives and its node is active: it may change the tree
    // (a list making the nodes of lines that came into view) and returns whether it did; layout
    // then runs again, so what is drawn is laid out.
    void after_layout(Component& owner, std::function<bool()> fn);
    int64_t frame_count() const { return frame_; }
    double time() const { return time_; }
    // No background load pending, no posted action waiting and no routine in a timed wait (routines
    // that only wait for the next frame or a condition count as settled).
    bool settled() const;
    size_t routine_count() const;
    // How long the scene can wait for input before its next frame is due (the window sleeps that
    // long): 0 when the next frame has work (input, posted actions or loads waiting, a component that
    // wants every frame or whose wake time has come, a routine waiting for a frame or a condition, a
    // routine that ran in the last frame: the resting components look once more),
    // the time to the earliest timed wait, component wake time (Component::wake_at), toast expiry or
    // caret blink otherwise, and a negative value when nothing is scheduled.
    double idle_seconds() const;
    // What makes the next frame due now ("input", "Button on 根/主页/下一年", "routine started at …"):
    // empty when idle_seconds is not 0. For tests and for finding what keeps a window awake.
    std::vector<std::string> due_now() const;

    // The factor of every scalable label's size (the player's text size); setting it lays them out anew.
    float text_scale() const { return text_scale_; }
    void text_scale(float scale);
    // A fuller font in place of the one in use (Fonts::replace_file): every text is laid out anew.
    void replace_font(std::string file);
    // A colour swap applied to everything drawn except sprites' pixels (a theme); empty: none.
    const Palette& palette() const { return palette_; }
    void palette(Palette p) { palette_ = std::move(p); }
    // The colours of text, where they turn otherwise than the fills under them (empty: the palette).
    const Palette& text_palette() const { return text_palette_.operator bool() ? text_palette_ : palette_; }
    void text_palette(Palette p) { text_palette_ = std::move(p); }
    Vec2 window_size() const { return window_size_; }
    void window_size(Vec2 pixels) { window_size_ = pixels; }

    // --- input ----------------------------------------------------------------------------------
    void push(InputEvent event);  // handled in the input step of the next frame
    // Runs an action in the input step of the next frame (the driver's taps), contained.
    void post(std::string where, std::function<void()> action);
    // The top-most node under a canvas point that catches hits: active, inside every enclosing
    // scroll viewport, not under a CanvasGroup that stops hits, drawn last.
    Node* raycast(Vec2 point);
    // The same for up to 64 points at once, in one walk of the tree (the driver's test of reach).
    std::vector<Node*> raycast(std::span<const Vec2> points);
    // What a finger's press at point presses: the raycast's button, or, off any button, the nearest
    // uncovered pressable button whose rect, widened to touch_target_min each way, holds the point
    // (a small button's target reaches past its drawing); otherwise the raycast's node.
    Node* press_target(Vec2 point);
    InputField* focused_input() const;
    void focus(InputField* field);
    // Enter/Space etc. pressed while no input field has focus.
    BindingId bind_key(Key key, std::function<void()> action);
    void unbind_key(BindingId id);
    // Runs the actions bound to a key (the driver and text mode use it too).
    bool press_key(Key key);
    // Whether the key would do anything now: a focused field, the back button for Escape, a binding.
    bool acts_on(Key key);
    // A key as the keyboard gives it (docs/keys.md): Tab moves the focus ring, Enter and Space press
    // the ringed button while the ring shows, Escape presses the top-most back button; otherwise
    // the key's bindings run. An input field with focus takes the key first.
    void key(Key key);
    FocusRing& focus_ring() { return ring_; }

    // --- errors ---------------------------------------------------------------------------------
    // Catches whatever `fn` throws, logs "error: <where>: <what>" and keeps it; never throws.
    void guarded(const std::string& where, const std::function<void()>& fn);
    void contain(const std::string& where, std::exception_ptr error);
    const std::vector<std::string>& errors() const { return errors_; }
    // Hands the contained errors over (and forgets them).
    std::vector<std::string> take_errors();
    bool strict() const { return options_.strict; }
    // In strict mode: throws ContainedError with every error contained so far.
    void check();
    static std::string describe(const Component& c);  // "Button on 根/主页/下一年"

    // --- toasts ---------------------------------------------------------------------------------
    void show_toast(std::string message);
    std::vector<std::string> visible_toasts() const;
    const std::vector<Toast>& toasts() const { return toasts_; }  // the visible ones, and some just expired
    // Where the visible toasts go (engine/ui.cpp): stacked up from near the bottom, the newest
    // lowest, each moved above any button a press would reach that it would cover, so a modal's
    // buttons stay readable and pressable under the messages its actions raise.
    std::vector<PlacedToast> place_toasts();

  private:
    friend struct SceneAccess;
    void input_step();
    void start_steps();
    void update_steps();
    void routine_steps();
    // idle_seconds; with `why`, every reason the next frame is due goes there.
    double next_due(std::vector<std::string>* why) const;

    SceneOptions options_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Node> root_;
    std::unique_ptr<Assets> assets_;
    Scene* previous_ = nullptr;
    std::filesystem::path own_data_dir_;  // made for a scene without a platform; removed with it
    int64_t frame_ = 0;
    double time_ = 0;
    bool routines_ran_ = false;  // in the last frame's routine step
    Vec2 window_size_;
    Palette palette_;
    Palette text_palette_;
    float text_scale_ = 1;
    std::vector<std::string> errors_;
    std::vector<InputEvent> input_;
    std::vector<std::pair<std::string, std::function<void()>>> posted_;
    std::vector<Toast> toasts_;
    std::vector<std::pair<Ref<Component>, std::function<bool()>>> after_layout_;
    Ref<Component> focus_;
    FocusRing ring_;
    struct Binding {
        BindingId id;
        Key key;
        std::function<void()> action;
    };
    std::vector<Binding> bindings_;
    BindingId next_binding_ = 1;
    struct Pointer;
    std::unique_ptr<Pointer> pointer_;
};

// The running scene; throws std::logic_error when none.
Scene& scene();
inline Assets& assets() {
    return scene().assets();
}
inline Platform& platform() {
    return scene().platform();
}

}  // namespace engine
