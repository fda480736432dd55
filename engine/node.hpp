#pragma once
// The node tree. A node has a name, a tag, an active flag, owned children, a rect transform and
// components. Coordinates are canvas units (1080 × 2160), y grows upwards.
//
// Rect transform, the usual UI model: the anchors (fractions of the parent's rect) give an anchor
// rectangle; `size` is added to it (for point anchors it is simply the size); `anchored_position`
// is the pivot's offset from the anchor reference point. offset_min/offset_max are the corners'
// offsets from the anchor rectangle's corners. local_position is the pivot relative to the
// parent's pivot.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/handle.hpp"

namespace engine {

class Component;

// Thrown when the tree is changed while layout or draw walks it, or a change makes no sense
// (a node made its own ancestor).
struct TreeError : std::logic_error {
    using std::logic_error::logic_error;
};

// A must-succeed lookup failed; the message names the node and the path.
struct LookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Node : public Tracked {
  public:
    explicit Node(std::string name = {});
    ~Node() override;

    // --- identity -----------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    // "根/主页/日志": names from the top-most ancestor down, for messages.
    std::string path() const;

    // --- tree ---------------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    Node& child(size_t index) const;  // throws LookupError when out of range
    // Children in order; copy the pointers first if the loop may change the tree.
    std::vector<Node*> children() const;
    // The owned children themselves, without a copy (for walks that do not change the tree).
    const std::vector<std::unique_ptr<Node>>& child_list() const { return children_; }
    // The detail::Kind bits of the built-in components on this node.
    uint32_t kinds() const { return kinds_; }
    Node& add_child(std::unique_ptr<Node> child);  // appended as the last child
    Node& create_child(std::string name);
    // Moves this node (with its subtree) under new_parent as its last child. With
    // keep_screen_place the node keeps its place and scale on screen (the local position and scale
    // are recomputed); otherwise its local values stay and it moves with its new parent.
    void set_parent(Node& new_parent, bool keep_screen_place = false);
    // Takes the node out of its parent and hands over ownership (nothing is destroyed).
    std::unique_ptr<Node> detach();
    size_t sibling_index() const;
    void sibling_index(size_t index);  // clamped to the last place
    void set_as_first_sibling() { sibling_index(0); }
    void set_as_last_sibling();
    // Destroys this node with its subtree at the end of the current frame (the deferred destroys
    // step). Until then it stays in the tree, so a loop may keep using the children it counted.
    void destroy();
    bool destroy_pending() const { return destroy_pending_; }
    // Destroys every child (deferred), keeping this node.
    void destroy_children();

    // --- lookups (inactive nodes included) ----------------------------------------------------
    Node* child_named(std::string_view name) const;  // a direct child, the first of that name
    // A path of names relative to this node: "血/境界" is the child "境界" of the child "血".
    Node* find(std::string_view path) const;
    Node& at(std::string_view path) const;  // must exist: throws LookupError naming both
    // The first node of that name in depth-first order below this node (this node excluded).
    Node* find_descendant(std::string_view name) const;
    // Visits this node and its subtree depth-first, parents before children. Returning false from
    // the visitor skips that node's subtree.
    void visit(const std::function<bool(Node&)>& visitor);

    // --- components ---------------------------------------------------------------------------
    // Adds a component; its awake step runs at once (after the whole copy is built when the node
    // comes from a template).
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first component of this node that is a T, or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Components of type T on this node and its subtree, in tree order; nodes that are not active
    // in the hierarchy are skipped unless include_inactive.
    template <class T>
    std::vector<T*> components_in_subtree(bool include_inactive = false) {
        std::vector<T*> out;
        visit([&](Node& n) {
            if (!include_inactive && !n.active_self()) return false;
            for (auto& c : n.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- rect transform -----------------------------------------------------------------------
    Vec2 anchor_min() const { return anchor_min_; }
    void anchor_min(Vec2 v) { resize(anchor_min_, v); }
    Vec2 anchor_max() const { return anchor_max_; }
    void anchor_max(Vec2 v) { resize(anchor_max_, v); }
    void anchors(Vec2 min, Vec2 max) {
        resize(anchor_min_, min);
        resize(anchor_max_, max);
    }
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 v) { move(pivot_, v); }
    Vec2 anchored_position() const { return anchored_position_; }
    void anchored_position(Vec2 v) { move(anchored_position_, v); }
    // The size beyond the anchor rectangle (for point anchors, the size itself).
    Vec2 size() const { return size_; }
    void size(Vec2 v) { resize(size_, v); }
    Vec2 offset_min() const;
    void offset_min(Vec2 v);
    Vec2 offset_max() const;
    void offset_max(Vec2 v);
    Vec2 local_scale() const { return scale_; }
    void local_scale(Vec2 v) { move(scale_, v); }
    Vec2 local_position() const;
    void local_position(Vec2 v);
    // The node's rectangle in its own units (width and height after the anchors are applied).
    Vec2 rect_size() const;
    // Where the node is on the canvas.
    Vec2 world_position() const;  // the pivot
    Vec2 world_scale() const;
    Rect world_rect() const;
    void world_position(Vec2 p);  // moves the node so that its pivot lands on p

    // --- layout bookkeeping (the layout step skips subtrees where nothing changed) --------------
    // This node's rect or layout inputs changed: its subtree is laid out again.
    void layout_changed();
    // Something under this node changed (the layout step must reach it, nothing more).
    void layout_reach();
    // Its vertical layout stacks every child top to bottom without overlap, and nothing changed
    // since: walks may bisect the children by position (engine/visibility.hpp).
    // Components in this subtree the step walk visits (not yet started, or updating); nothing
    // while it is inactive.
    int32_t counted_steps() const { return active_ ? steps_below_ : 0; }
    bool children_in_column() const {
        return column_ && !layout_self_ && !layout_children_ && !layout_below_;
    }

  private:
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    Rect parent_rect_local() const;  // the parent's rect in the parent's own units, pivot at 0
    Vec2 anchor_reference() const;   // in the parent's units, relative to the parent's pivot
    // Geometry changes: a size change lays this subtree out again; a move only re-places the
    // children of the parent (its layout group owns their positions).
    // Setting a value it already has changes nothing and marks nothing (a copy placed with scale 1).
    void resize(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        layout_changed();
    }
    void move(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        if (parent_) parent_->child_changed(*this);
    }
    void layout_children_changed();
    // A child was moved or given a component: its parent's layout group places it again.
    void child_changed(const Node& child);
    // Components in this subtree the frame's step walk must visit (not yet started, or updating).
    void add_steps(int32_t delta);
    // A child's counted_steps() went from `before` to `after`.
    void count_stepping_child(int32_t before, int32_t after);
    friend struct LayoutPass;
    friend struct ComponentSteps;
    friend struct StepWalk;

    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroy_pending_ = false;
    uint32_t kinds_ = 0;
    int32_t steps_below_ = 0;
    bool layout_self_ = true;      // its rect or its own layout inputs changed
    bool layout_children_ = true;  // its children changed (removed, moved, shown, hidden, reordered)
    bool layout_below_ = true;     // something in its subtree changed
    bool column_ = false;          // see children_in_column
    // Children added at the end since the last layout, and children whose subtree changed (flag
    // layout_below_): when the two agree the old children are as they were, so a column lays out
    // only the new ones (a log growing by a line a year costs the line, not the log).
    uint32_t appended_ = 0;
    uint32_t dirty_children_ = 0;
    // Children with components the step walk visits (counted_steps() > 0), so the walk can stop
    // looking once it found them all.
    uint32_t stepping_children_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{};
    Vec2 size_{100, 100};
    Vec2 scale_{1, 1};
};

namespace detail {
// Layout and draw hold this while they walk the tree; tree changes throw TreeError meanwhile.
struct TreeWalkLock {
    TreeWalkLock();
    ~TreeWalkLock();
    TreeWalkLock(const TreeWalkLock&) = delete;
    static bool held();
};
// Held by the layout step: the geometry it sets itself marks nothing for the next one.
struct LayoutRun {
    LayoutRun();
    ~LayoutRun();
    LayoutRun(const LayoutRun&) = delete;

  private:
    bool outer_;
};
// The deferred destroys step of the frame loop: the nodes destroyed while `scene` was running
// (or while none was).
void flush_destroyed(const void* scene);
}  // namespace detail

}  // namespace engine
