#pragma once
// The component base: behaviour attached to a node. Steps, each run at most once except update:
//   awake      when the component is added (for a template copy: after the whole copy is built,
//              in tree order, inactive nodes included)
//   start      the first-shown step: before the first update and before the node is first drawn
//   update     once per frame while the node is active in the hierarchy
//   on_destroy when the node (or the component) is destroyed, at the end of the frame
// Whatever escapes a step is contained by the scene (logged with the node and component).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/compat.hpp"  // source_location
#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "engine/routine.hpp"

namespace engine {

namespace detail {
struct RoutineSlot;
void finish_routine(RoutineSlot& slot);
}  // namespace detail

class Component : public Tracked {
  public:
    Component();
    ~Component() override;

    Node& node() const { return *node_; }
    template <class T>
    T* get() const {
        return node_->get<T>();
    }
    // A readable name for messages ("Button", or the game's own class name).
    virtual std::string type_name() const;

    // Starts a routine owned by this component: its first step runs now; it is resumed by the
    // routine step of later frames, ends when the component's node is destroyed or by
    // stop_all_routines. `where` labels it in error messages.
    void start_routine(Routine routine, source_location where = source_location::current());
    void stop_all_routines();
    size_t running_routines() const;

    bool started() const { return started_; }
    // The scene time of the next frame this component's update needs of its own (see rest).
    double due_at() const { return due_at_; }

    // Which built-in kind this is (a bit of detail::Kind), so walks over thousands of nodes can skip
    // the type checks.
    virtual uint32_t kind_bit() const { return 0; }

  protected:
    virtual void awake() {}
    virtual void start() {}
    virtual void update() { no_update_ = true; }  // not overridden: the frame loop skips it from now on
    virtual void on_destroy() {}
    // A component with an update wants every frame until it says otherwise. One with nothing to do
    // rests, so the window can sleep: rest() until a frame comes for another reason (input, a load,
    // a routine, a timer; its update runs in every frame there is), wake_at(t) for a frame at scene
    // time t at the latest, every_frame() again.
    void rest() { due_at_ = std::numeric_limits<double>::infinity(); }
    void wake_at(double time) { due_at_ = time; }
    void every_frame() { due_at_ = -std::numeric_limits<double>::infinity(); }
    // A layout input of this component changed: the next layout step lays its node out again.
    void layout_changed() {
        if (node_) node_->layout_changed();
    }

  private:
    friend class Node;
    friend class Scene;
    friend struct ComponentSteps;
    friend void detail::finish_routine(detail::RoutineSlot&);
    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool no_update_ = false;
    bool uncounted_ = false;  // left its node's count of components the step walk visits
    double due_at_ = -std::numeric_limits<double>::infinity();
    std::vector<std::shared_ptr<detail::RoutineSlot>> routines_;
};

// Everything that appears in a panel's element index derives from UiElement: Text, Image,
// Button, InputField, ScrollView.
class UiElement : public Component {
  public:
    // Whether this element catches pointer hits (raycast); see each element for its default.
    virtual bool catches_hits() const { return true; }
};

}  // namespace engine
