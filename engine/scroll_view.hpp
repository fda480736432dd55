#pragma once
#include "engine/component.hpp"
#include "engine/pointer.hpp"

namespace engine {

// A vertical scroll view: its node is the viewport (drawing is clipped to it) and a content node
// below it (the child named in the template, else the first child) moves up and down. The
// content should be anchored to the viewport's top (the template's <scroll> does that).
// vertical_position: 0 = bottom, 1 = top. Set by code, it is applied after the next layout, so
// "add a line, then scroll to the bottom" works in one frame.
class ScrollView : public UiElement, public DragHandler, public WheelHandler {
  public:
    std::string type_name() const override { return "ScrollView"; }
    uint32_t kind_bit() const override { return 16; }

    Node* content() const;
    void content(Node& node);
    float vertical_position() const;
    void vertical_position(float p);
    // Content moved by `units` (positive = towards the top of the content).
    void scroll_by(float units);
    // The content above the view grew by `units` (shrank when negative): the view moves with it,
    // so what shows stays in place. A position set by code and not yet applied is kept instead.
    void content_grew_above(float units);
    // At the bottom (a position set by code counts as soon as it is set).
    bool at_bottom() const;
    float wheel_step() const { return wheel_step_; }
    void wheel_step(float s) { wheel_step_ = s; }

    // Layout calls this once the content has its size.
    void apply_layout();
    float hidden_height() const;  // how much of the content does not fit

    void on_drag_start(const PointerEvent&) override {}
    void on_drag(const PointerEvent& e) override;
    void on_drop(const PointerEvent&) override {}
    void on_wheel(float steps) override;

  private:
    Ref<Node> content_;
    float offset_ = 0;        // how far the content is moved up from the top position
    float pending_ = -1;      // a position set by code, waiting for layout
    float grown_ = 0;         // content_grew_above since the last layout
    float laid_hidden_ = -1;  // hidden_height() at the last layout
    float wheel_step_ = 120;
};

}  // namespace engine
