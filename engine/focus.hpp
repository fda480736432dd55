#pragma once
// Keyboard reach: the buttons a key may press are those a pointer press would reach (the driver's
// reachability), never one under a panel, a modal or an overlay.
//   pressable_buttons  visible, interactable, reachable, in reading order (top to bottom, left to right)
//   back_button        the top-most pressable back button (Escape presses it)
//   FocusRing          Tab's ring over the pressable buttons; Enter presses the ringed one
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class Button;
class Scene;

std::vector<Button*> pressable_buttons(Scene& scene);
Button* back_button(Scene& scene);

class FocusRing {
  public:
    // The ringed button while the ring shows and the button is still pressable; null otherwise.
    Button* focused(Scene& scene);
    // Tab: the ring shows on the next pressable button after the ringed one (the first when none),
    // wrapping around. Nothing pressable: the ring hides.
    void next(Scene& scene);
    void hide() { focused_ = {}; }
    // The ringed button, without the reachability check (cheap: the painter asks it every frame).
    Button* shown() const { return focused_.get(); }

  private:
    Ref<Button> focused_;
};

}  // namespace engine
