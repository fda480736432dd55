#pragma once
// The three front ends over one scene: window, text mode and script (Driver::run_script).
#include <functional>
#include <iosfwd>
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

// Opens a resizable portrait window of `size` pixels and runs frames until quit (or, with
// max_frames > 0, that many drawn frames: the start-up benchmark). Returns the exit status (1 when
// strict and an error was contained). Throws NoDisplay when SDL video fails.
int run_window(Scene& scene, Vec2 size, const std::string& title, int max_frames = 0);

// The words text mode prints around the screen's own texts, and what it adds above them (a status
// line, a battle table): the game supplies them in its language.
struct TextModeWords {
  std::string input = "[input]";
  std::string no_such_button = "no such button: ";
  std::string no_input_field = "There is no input field here.";
  std::string several_input_fields = "There are several input fields; choose one first.";
  std::function<std::string(Scene&)> header;  // lines printed above the screen's texts; may be empty
};

// Text mode: prints the visible texts in reading order and numbers the pressable buttons; a
// number presses, other text fills the focused (or only visible) input field; end of input quits
// with 0. Between prompts, frames run until the scene settles (at most a few virtual seconds).
int run_text_mode(Scene& scene, std::istream& in, std::ostream& out, const TextModeWords& words = {});

// What text mode prints for the current screen (also used by tests). The buttons are numbered
// from 1 in the order returned by text_mode_buttons.
std::string text_mode_screen(Scene& scene, const TextModeWords& words = {});

}  // namespace engine
