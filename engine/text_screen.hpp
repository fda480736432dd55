#pragma once
// What text mode shows of a scene (engine/text_mode.cpp prints it): the top screen's lines in
// reading order and the key of each of its buttons (docs/automation.md).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace engine {

class Button;
class InputField;
class Scene;
class TextView;
struct TextModeWords;

struct TextScreenKey {
    std::string name;
    Ref<Button> button;
};

// A key of a component's own lines (engine/text_lines.hpp): what it runs, while its owner lives.
struct TextLineKey {
    std::string name;
    Ref<Component> owner;
    std::function<void()> run;
};

// What a line of the screen offers, for a page that shows it as buttons rather than typed keys.
struct TextAction {
    std::string key;    // what text mode takes for it
    std::string label;  // the line's words for it, without the key
    bool can = true;    // false: "[-]" (a press is refused, and may say why)
};
struct TextRead {
    std::vector<TextAction> actions;  // none: a plain line
    int input = -1;                   // an input field's line: its place in TextScreen::inputs
};

struct TextScreen {
    Ref<TextView> top;                 // the screen shown alone; empty when the scene has none
    std::vector<std::string> head;     // title, status lines, the game's body
    size_t view_from = 0;              // where in head the game's body begins
    std::vector<std::string> texts;    // the screen's own texts in reading order
    std::vector<std::string> buttons;  // button, entry and input lines in reading order
    std::vector<std::string> order;    // texts and buttons interleaved as read
    std::vector<TextRead> offers;      // what each line of order offers, beside it
    std::vector<std::string> lines;    // the components' own lines, in order (told whole again)
    std::vector<std::string> keyed;    // those of them with a key
    std::vector<TextScreenKey> keys;
    std::vector<TextLineKey> line_keys;
    std::vector<Ref<Component>> liners;  // the components whose lines are shown, in reading order
    Ref<Component> runner;               // a TextRunner on the top screen's node, if any
    std::vector<Ref<InputField>> inputs;

    // The title and the status lines, without the game's body.
    std::vector<std::string> status_lines() const {
        return {head.begin(), head.begin() + static_cast<std::ptrdiff_t>(view_from)};
    }
    std::string whole() const {
        std::string s;
        for (auto* part : {&head, &order})
            for (auto& l : *part) s += l + '\n';
        return s;
    }
    const TextLineKey* find_line(const std::string& key) const {
        for (auto& k : line_keys)
            if (k.name == key) return &k;
        return nullptr;
    }
    Button* find(const std::string& key) const {
        for (auto& k : keys)
            if (k.name == key) return k.button.get();
        return nullptr;
    }
};

// The screen as it stands: the last titled TextView shown and what is drawn over it, or the whole
// scene when none is.
TextScreen read_text_screen(Scene& scene, const TextModeWords& words);

// Presses the button or runs the component's line that has the key on the screen, in the next frame
// (a button that cannot be pressed is refused: it may say why). False: the screen has no such key.
bool press_text_key(Scene& scene, const TextScreen& screen, const std::string& key);

// Toasts, each told once as it appears: the lines of those new since the last call.
class ToldToasts {
  public:
    std::vector<std::string> take(Scene& scene);

  private:
    std::set<std::pair<std::string, double>> told_;
};

// The lines of `now` that `before` lacks, in order (a longest common subsequence of the two).
std::vector<std::string> new_lines(const std::vector<std::string>& before,
                                   const std::vector<std::string>& now);

// The lines of s that hold more than blanks.
std::vector<std::string> split_lines(const std::string& s);

}  // namespace engine
