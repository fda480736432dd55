#pragma once
// The automation verbs, shared by script mode (--headless --script) and the C++ test driver.
// NAME matches a node name, a label's plain text (tags stripped) or a path of names
// ("存档列表/新游戏"); among the visible matches the top-most (drawn last) wins.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

class Button;
class Text;

// A verb failed (no such node, a disabled button, a bad argument).
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keys by the names scripts and text mode use (docs/keys.md): "enter", "space", "escape",
// "tab", "a", "1", "2", "3", "f11", "backspace", "up", "down".
std::optional<Key> key_named(std::string_view name);

struct ButtonInfo {
    std::string name;
    std::string label;
    bool enabled;
};

// A button as a finger reaches it: how far its target (Scene::press_target) runs through its centre,
// across and up-down, in canvas units.
struct TouchTarget {
    std::string name;
    std::string label;
    Vec2 size;
};

// A visible label's colours against the fills under it (its node's and its ancestors', down to the
// canvas's ground), through the scene's palette: the lowest ratio of its runs.
struct TextContrast {
    std::string name;
    std::string text;
    float ratio;
};

class Driver {
  public:
    Driver(Scene& scene, std::ostream& out);
    virtual ~Driver();
    Scene& scene() { return scene_; }
    std::ostream& out() { return out_; }

    // --- the verbs (each throws DriverError on error) ------------------------------------------
    static constexpr int max_frames = 1000000;  // one verb runs at most this many (4.6 virtual hours)
    void frames(int n);
    void seconds(double s);
    // Press a visible interactable button by name or label; the press happens in the input step
    // of one frame, which then runs. Follow with frames/seconds to let loads and routines go on.
    void tap(std::string_view name);
    bool tap_if(std::string_view name);  // `tap?`: false and nothing happens when there is none
    void type(std::string_view name, std::string_view text);
    // Press on NAME's centre, move over TO in a few frames, release there.
    void drag(std::string_view name, std::string_view to);
    std::string text(std::string_view name);
    std::vector<std::string> texts(std::string_view name);
    std::vector<ButtonInfo> buttons();
    // The pressable buttons a finger can reach (uncovered at their centre), with their targets.
    std::vector<TouchTarget> touch_targets();
    // Every visible label with text over plain fills; a label over a picture (a sprite) or on a
    // dimmed button (an inactive control) is left out.
    std::vector<TextContrast> text_contrasts();
    // A key as the keyboard gives it (Scene::key), in the input step of one frame, which then runs.
    void key(Key k);
    std::string dump(std::string_view name = {});
    void shot(const std::string& file);

    // One script line ("tap 下一年"); prints results to out. Throws DriverError / ContainedError.
    void run_line(std::string_view line);
    // A whole script: errors print "error: …"; with strict the run stops at the first error and
    // returns 1. Returns the exit status.
    int run_script(std::istream& in, bool strict);

    // Extra verbs registered by game code (the rewarded-video helper registers "ad"). `args` is
    // the rest of the line after the verb.
    using Verb = std::function<void(Driver&, std::string_view args)>;
    static void register_verb(std::string name, Verb verb);
    // The verbs are process-wide; a scope puts back the ones that stood when it was made, so a
    // test's own verbs do not reach the next test run in the same process.
    class VerbsScope {
      public:
        VerbsScope();
        ~VerbsScope();
        VerbsScope(const VerbsScope&) = delete;
        VerbsScope& operator=(const VerbsScope&) = delete;

      private:
        std::map<std::string, Verb, std::less<>> saved_;
    };

    // --- lookups the verbs use (public for tests and game helpers) ------------------------------
    // Visible nodes in draw order (a node is visible when active, on screen, inside its scroll
    // viewport, not faded out and not covered by a later full-screen opaque panel; buttons and
    // input fields only where a press would reach them, not under a panel or an overlay). With
    // `wanted`, only the nodes it takes are listed, and only theirs is the costly check of reach
    // (a raycast, up to 26 for a covered button): a lookup by name pays for its matches alone.
    std::vector<Node*> visible_nodes(const std::function<bool(Node&)>& wanted = {});
    bool matches(Node& node, std::string_view name);
    Node* find_visible(std::string_view name);  // top-most visible match, or nullptr
    // Whether a press at some point of `shown` (canvas units) would reach the node.
    bool reachable(Node& n, const Rect& shown);
    Button* find_button(std::string_view name, bool interactable_only);

  protected:
    // After every verb: in strict mode, contained errors become ContainedError.
    void after_verb();
    // One frame of the script: every frame the verbs run goes through here. A front end that also
    // draws or times its frames overrides it (app/measured_script.cpp, for the benchmarks).
    virtual void step();

  private:
    Scene& scene_;
    std::ostream& out_;
};

struct TestDriverOptions {
    std::filesystem::path assets_root{};  // empty: a fresh empty temp folder
    std::filesystem::path data_dir{};     // empty: a fresh temp folder, removed at the end
    Vec2 window_size{540, 1080};
    bool browser_tab = false;  // the platform as the browser's (Platform::in_browser_tab)
};

namespace detail {
struct TestDriverState;
struct TestDriverHolder {
    explicit TestDriverHolder(TestDriverOptions options);
    ~TestDriverHolder();
    std::unique_ptr<TestDriverState> state;
};
}  // namespace detail

// The driver for GoogleTest scenarios: its own scene with strict containment and the virtual
// clock; every verb throws when anything was contained.
class TestDriver : private detail::TestDriverHolder, public Driver {
  public:
    explicit TestDriver(TestDriverOptions options = {});
    ~TestDriver() override;
    // Puts a root built by test code under the scene root and runs one frame. The root's rect
    // fills the canvas unless the test set anchors itself.
    Node& show(std::unique_ptr<Node> root);
    // Instantiates a template under the scene root and runs one frame.
    Node& show(std::string_view template_path);
    // Runs frames until the scene is settled or max_seconds of virtual time passed.
    void settle(double max_seconds = 5);
    std::string output() const;  // what the verbs printed so far
    DesktopPlatform& platform();
};

}  // namespace engine
