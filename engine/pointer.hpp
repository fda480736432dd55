#pragma once
// Pointer handlers: a component implements ClickHandler and/or DragHandler. A pointer press is
// delivered to the nearest handler at or above the top-most node that catches the hit.
#include "engine/geometry.hpp"

namespace engine {

class Node;

struct PointerEvent {
    Vec2 position;        // canvas units (1080 × 2160, origin bottom-left, y up)
    Vec2 press_position;  // where the press began
    Vec2 delta;           // movement since the previous event
    Node* hit = nullptr;  // top-most node catching hits under `position` at the time of the event
};

class ClickHandler {
  public:
    virtual ~ClickHandler() = default;
    // A press and release on the same handler without a drag in between.
    virtual void on_click(const PointerEvent& e) = 0;
    // Press and release, for the pressed look; optional.
    virtual void on_pointer_down(const PointerEvent& e) {}
    virtual void on_pointer_up(const PointerEvent& e) {}
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void on_drag_start(const PointerEvent& e) = 0;
    virtual void on_drag(const PointerEvent& e) = 0;
    // The release that ends the drag; e.hit is what lies under the pointer then (raycast after
    // the dragged node stopped catching hits, if it did).
    virtual void on_drop(const PointerEvent& e) = 0;
};

// The mouse wheel over a node; ScrollView implements it.
class WheelHandler {
  public:
    virtual ~WheelHandler() = default;
    virtual void on_wheel(float steps) = 0;  // positive = towards the top
};

}  // namespace engine
