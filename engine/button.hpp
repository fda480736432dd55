#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/pointer.hpp"
#include "engine/text.hpp"

namespace engine {

using ListenerId = uint64_t;

// A pressable button. It draws its own rounded background (unless background is off) in the
// normal, pressed or disabled colour; when not interactable its whole subtree is dimmed. A
// selected button (the open tab of a strip) is drawn in the selected colour and never dimmed,
// whether or not it can be pressed. Its label, if any, is the first Text at or under its node.
class Button : public UiElement, public ClickHandler {
  public:
    std::string type_name() const override { return "Button"; }
    uint32_t kind_bit() const override { return 4; }

    bool interactable() const { return interactable_; }
    void interactable(bool on) { interactable_ = on; }
    bool selected() const { return selected_; }
    void selected(bool on) { selected_ = on; }
    // Drawn dimmed: not interactable and not selected.
    bool dimmed() const { return !interactable_ && !selected_; }
    // A back button closes what it sits on (a panel's 关闭, a modal's 取消): Escape presses the
    // top-most one a press would reach.
    bool back() const { return back_; }
    void back(bool on) { back_ = on; }
    // Text mode's key for it, kept whatever else the screen offers ("n", "1"); inside a list
    // entry the entry's number follows ("b" → "b3"). Empty: text mode numbers it.
    const std::string& key() const { return key_; }
    void key(std::string k) { key_ = std::move(k); }
    ListenerId on_press(std::function<void()> listener);
    void remove_listener(ListenerId id);
    void clear_listeners() { listeners_.clear(); }
    size_t listener_count() const { return listeners_.size(); }
    // As if clicked: runs the listeners in the order they were added, each contained on its own.
    // Does nothing when not interactable or not active in the hierarchy. Returns whether it ran.
    bool press();
    // A press on the button while it cannot be pressed (it stays dimmed), for a button that says
    // why instead of ignoring the player. Returns whether a listener ran.
    ListenerId on_refused(std::function<void()> listener);
    bool refuse();
    // The label's plain text, or "" without a label.
    std::string label() const;
    Text* label_text() const;

    Color normal_color() const { return normal_; }
    void normal_color(Color c) { normal_ = c; }
    Color pressed_color() const { return pressed_; }
    void pressed_color(Color c) { pressed_ = c; }
    Color disabled_color() const { return disabled_; }
    void disabled_color(Color c) { disabled_ = c; }
    Color selected_color() const { return selected_color_; }
    void selected_color(Color c) { selected_color_ = c; }
    float corner_radius() const { return radius_; }
    void corner_radius(float r) { radius_ = r; }
    bool background() const { return background_; }
    void background(bool on) { background_ = on; }
    bool held() const { return held_; }  // showing the pressed look
    // The mouse is over it (the window only): drawn a little lighter while it can be pressed.
    bool hovered() const { return hovered_; }
    void hovered(bool on) { hovered_ = on; }
    Color current_color() const;

    void on_click(const PointerEvent&) override {
        if (!press()) refuse();
    }
    void on_pointer_down(const PointerEvent&) override { held_ = interactable_; }
    void on_pointer_up(const PointerEvent&) override { held_ = false; }

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    std::vector<Listener> refused_;
    ListenerId next_id_ = 1;
    bool interactable_ = true;
    bool selected_ = false;
    bool held_ = false;
    bool hovered_ = false;
    bool background_ = true;
    bool back_ = false;
    std::string key_;
    Color normal_ = look::button;
    Color pressed_ = look::button_pressed;
    Color disabled_ = look::button_disabled;
    Color selected_color_ = look::button_selected;
    float radius_ = look::radius;
};

}  // namespace engine
