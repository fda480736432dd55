#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.hpp"
#include "engine/component.hpp"
#include "engine/pointer.hpp"
#include "engine/text.hpp"

namespace engine {

// A one-line text entry. The text is shown literally (never read as tags). A click focuses it;
// in the window it takes SDL text input and shows the IME's composition. character_limit counts
// code points (0 = none) and also cuts text set by code.
class InputField : public UiElement, public ClickHandler {
  public:
    std::string type_name() const override { return "InputField"; }
    uint32_t kind_bit() const override { return 8; }

    const std::string& text() const { return text_; }
    void text(std::string t);  // cut to the limit; change listeners run
    const std::string& placeholder() const { return placeholder_; }
    void placeholder(std::string p) { placeholder_ = std::move(p); }
    int32_t character_limit() const { return limit_; }
    void character_limit(int32_t n);
    float font_size() const { return font_size_; }
    void font_size(float s) { font_size_ = s; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    Color placeholder_color() const { return placeholder_color_; }
    void placeholder_color(Color c) { placeholder_color_ = c; }
    Color background_color() const { return background_; }
    void background_color(Color c) { background_ = c; }
    bool interactable() const { return interactable_; }
    void interactable(bool on) { interactable_ = on; }

    ListenerId on_submit(std::function<void(const std::string&)> listener);
    ListenerId on_change(std::function<void(const std::string&)> listener);
    void remove_listener(ListenerId id);
    void submit();  // runs the submit listeners with the text, each contained

    // Editing, as the window (or the text mode) delivers it.
    bool focused() const;
    void focus();
    void insert(std::string_view typed);  // appended, within the limit
    void backspace();
    const std::string& composition() const { return composition_; }
    void composition(std::string c) { composition_ = std::move(c); }

    void on_click(const PointerEvent&) override { focus(); }

  private:
    using Fn = std::function<void(const std::string&)>;
    struct Listener {
        ListenerId id;
        bool submit;
        Fn fn;
    };
    void notify(bool submit);
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    int32_t limit_ = 0;
    float font_size_ = look::font_size;
    Color color_ = look::text;
    Color placeholder_color_ = look::text_dim;
    Color background_ = look::field;
    bool interactable_ = true;
    std::vector<Listener> listeners_;
    ListenerId next_id_ = 1;
};

}  // namespace engine
