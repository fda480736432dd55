#pragma once
// Engine internals shared between its own .cpp files; not for game code.
#include <vector>

#include "engine/component.hpp"

namespace engine::detail {

// While a template copy is built, awake steps wait until the whole copy exists.
class AwakeBatch {
 public:
  AwakeBatch();
  ~AwakeBatch();
  void defer(Component& c) { pending_.push_back(c); }
  void run();  // ends the batch and runs the awake steps in the order the components were added
  static AwakeBatch*& current();

 private:
  AwakeBatch* outer_;
  std::vector<Ref<Component>> pending_;
};

void run_awake_step(Component& c);
void run_start_step(Component& c);
void run_update_step(Component& c);
void run_destroy_step(Component& c);

struct RoutineSlot {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<bool> owner_alive;
  std::string where;
  bool running = false;
  bool stop_requested = false;
  bool finished = false;
};
// Every live routine in start order; the scene's routine step resumes them.
std::vector<std::shared_ptr<RoutineSlot>>& all_routines();
// Runs one step; finishes the slot when the routine ended, failed or was stopped.
void resume_routine(const std::shared_ptr<RoutineSlot>& slot);
void finish_routine(RoutineSlot& slot);

}  // namespace engine::detail

namespace engine::detail {

// A node's place on the canvas, computed top-down by walks (cheaper than asking each node).
struct Placed {
  Vec2 pos;    // the pivot, canvas units
  Vec2 scale;  // world scale
  Vec2 size;   // rect size in the node's own units
  Vec2 pivot;
  Rect rect() const {
    Vec2 s = size * scale;
    return {pos.x - s.x * pivot.x, pos.y - s.y * pivot.y, s.x, s.y};
  }
};
Placed place_root(const Node& root);
Placed place_child(const Placed& parent, const Node& child);
void layout_tree(Node& root);

}  // namespace engine::detail
