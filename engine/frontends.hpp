#pragma once
// The three front ends over one scene: window, text mode and script (Driver::run_script).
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

// Text mode: prints the visible texts in reading order and numbers the pressable buttons; a
// number presses, other text fills the focused (or only visible) input field; end of input quits
// with 0. Between prompts, frames run until the scene settles (at most a few virtual seconds).
int run_text_mode(Scene& scene, std::istream& in, std::ostream& out);

// What text mode prints for the current screen (also used by tests). The buttons are numbered
// from 1 in the order returned by text_mode_buttons.
std::string text_mode_screen(Scene& scene);

}  // namespace engine
