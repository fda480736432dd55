#pragma once
// Engine internals shared between its own .cpp files; not for game code.
#include <vector>

#include "engine/component.hpp"

namespace engine::detail {

// Bits of Node::kinds().
enum Kind : uint32_t {
    kind_text = 1,
    kind_image = 2,
    kind_button = 4,
    kind_input = 8,
    kind_scroll = 16,
    kind_group = 32,
    kind_vertical = 64,
    kind_horizontal = 128,
    kind_grid = 256,
    kind_fit = 512,
    kind_ignore = 1024,
};
inline constexpr uint32_t kind_element = kind_text | kind_image | kind_button | kind_input | kind_scroll;
inline constexpr uint32_t kind_layout = kind_vertical | kind_horizontal | kind_grid | kind_fit | kind_scroll;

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

// Components created and not yet started (the first-shown walk is skipped when there are none).
int64_t& unstarted_components();
void run_awake_step(Component& c);
void run_start_step(Component& c);
void run_update_step(Component& c);
void run_destroy_step(Component& c);

struct RoutineSlot {
    Routine::Handle handle;
    const void* scene = nullptr;  // the scene that was running when it started; only it resumes it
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
