#pragma once
// The three front ends over one scene: window, text mode and script (Driver::run_script).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/geometry.hpp"

namespace engine {

class Scene;

// SDL could not open a display; the caller falls back to text mode.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True when a window can be tried at all (DISPLAY or WAYLAND_DISPLAY set, or SDL_VIDEODRIVER
// names a driver).
bool display_present();

struct WindowOptions {
    Vec2 size{540, 1080};  // pixels, when no place is remembered or fitted
    std::string title;
    int max_frames = 0;  // > 0: that many drawn frames, then quit (the start-up benchmark)
    // Preference keys ("" = not kept): where the window's "x,y,w,h" is remembered, and the 0/1 of
    // fullscreen, which F11 toggles and the window follows when something else writes it.
    std::string place_key{};
    std::string fullscreen_key{};
    bool fit_display = false;      // with no remembered place: fit the display's usable area at 1:2
    std::filesystem::path icon{};  // PNG or SVG; empty or unreadable: the system's default
};

// Opens a resizable portrait window and runs frames until quit (or max_frames). Returns the exit
// status (1 when strict and an error was contained). Throws NoDisplay when SDL video fails.
int run_window(Scene& scene, const WindowOptions& options);
inline int run_window(Scene& scene, Vec2 size, const std::string& title, int max_frames = 0) {
    return run_window(scene, WindowOptions{.size = size, .title = title, .max_frames = max_frames});
}

// The largest 1:2 portrait rectangle inside `usable` (a display's area without its taskbar, less the
// window's frame), centred in it.
Rect fit_portrait(Rect usable);
// A remembered "x,y,w,h"; nothing when it is not four whole numbers of a sane size.
std::optional<Rect> parse_window_place(const std::string& text);

// The words text mode prints around the screen's own texts, and what it adds above them (a status
// line, a battle table): the game supplies them in its language. What a screen shows of itself
// (its title, its status line, lines of its own) comes from its TextView (engine/text_view.hpp).
struct TextModeWords {
    std::string input = "[input]";
    std::string no_such_button = "no such button: ";
    std::string no_input_field = "There is no input field here.";
    std::string several_input_fields = "There are several input fields; choose one first.";
    std::string toast = "note: ";        // before each toast's line
    std::string current = " (current)";  // after the selected option of a choice
    std::string help =                   // printed by `h` before the keys of the screen
        "Enter: the screen's default (next year); l: the whole screen again; h: these keys;\n"
        "=TEXT: fills the input field with TEXT; key names as docs/keys.md lists them";
    std::function<std::string(Scene&)> header;  // lines printed above the screen's texts; may be empty
};

// Where text mode's lines come from. read_line waits at most `seconds` (negative: as long as it
// takes) for a whole line.
class TextInput {
  public:
    enum class Got { line, nothing_yet, end };
    virtual ~TextInput() = default;
    virtual Got read_line(std::string& line, double seconds) = 0;
};
// A stream's lines (a test's text, a script): each is there at once.
class StreamTextInput : public TextInput {
  public:
    explicit StreamTextInput(std::istream& in) : in_(in) {}
    Got read_line(std::string& line, double seconds) override;

  private:
    std::istream& in_;
};
// Standard input, a line at a time, waited for no longer than asked (a terminal or a pipe).
class StandardTextInput : public TextInput {
  public:
    Got read_line(std::string& line, double seconds) override;

  private:
    std::string buffer_;
    bool ended_ = false;
};

// Text mode (docs/keys.md): prints the top-most screen (the last TextView with a title shown; the
// whole scene when there is none) in reading order, each pressable button with its key; a list
// entry's buttons on the entry's line. After a press it prints only what changed and the buttons
// now offered; `l` prints the whole screen, `h` the keys. A line that is not a key fills the
// focused (or only visible) input field, `=TEXT` always does, and Enter on a filled field submits
// it. Toasts are printed once. End of input quits with 0. Between prompts, frames run until the
// scene settles (at most a few virtual seconds) and the saves on their way are on disk; a TextRunner
// that runs goes on at its pace until it stops or a line is typed.
int run_text_mode(Scene& scene, TextInput& in, std::ostream& out, const TextModeWords& words = {});
int run_text_mode(Scene& scene, std::istream& in, std::ostream& out, const TextModeWords& words = {});

// What text mode prints for the whole current screen (also used by tests and by `l`).
std::string text_mode_screen(Scene& scene, const TextModeWords& words = {});

}  // namespace engine
