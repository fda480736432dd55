/*
 * Builds and changes a tree in which parents own their children, and keeps flags and counts up to
 * date along the parent links, so that frame walks can skip subtrees with nothing to do.
 * Structural changes first pass check_mutable, which throws while a TreeWalkLock is held.
 * Destroying a node just queues it; flush_destroyed later runs the destroy steps and detaches it.
 * Positions, scales and sizes are computed from the ancestors on request, while place_root and
 * place_child give the same values top-down from a parent already placed.
 */
#include "engine/node.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/component.hpp"
#include "engine/detail.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace {
// A count rather than a flag: when locks nest, releasing the inner one must leave the tree locked.
int walk_depth = 0;
// The handle goes null if the node dies before the flush. The scene is just an address to compare,
// null when none was running.
struct Doomed {
    Ref<Node> node;
    const void* scene;
};
std::vector<Doomed>& destroy_queue() {
    static std::vector<Doomed> queue;
    return queue;
}
bool layout_running = false;  // the layout step's own changes need no marks
void check_mutable(const char* what) {
    if (walk_depth > 0) throw TreeError(fmt::format("{} refused while layout or draw walks the tree", what));
}
}  // namespace

namespace detail {
TreeWalkLock::TreeWalkLock() {
    ++walk_depth;
}
TreeWalkLock::~TreeWalkLock() {
    --walk_depth;
}
bool TreeWalkLock::held() {
    return walk_depth > 0;
}
// Remembers the outer state, so the end of a nested run does not switch change marks back on too
// early.
LayoutRun::LayoutRun() : outer_(layout_running) {
    layout_running = true;
}
LayoutRun::~LayoutRun() {
    layout_running = outer_;
}

// Must run outside any TreeWalkLock, because detach throws while one is held.
void flush_destroyed(const void* scene) {
    // The queue is emptied before any destroy step runs, so nodes those steps destroy wait in the
    // fresh queue for a later flush.
    auto all = std::move(destroy_queue());
    destroy_queue().clear();
    std::vector<Ref<Node>> queue;
    for (auto& d : all) {
        if (d.scene == scene || !d.scene)
            queue.push_back(d.node);
        else if (d.node)
            destroy_queue().push_back(std::move(d));  // another scene's, for its own frame
    }
    for (auto& ref : queue) {
        Node* n = ref.get();
        if (!n) continue;  // went with an ancestor
        // Destroy steps first, for the whole subtree, while every node is still in place.
        n->visit([](Node& each) {
            for (auto& c : each.components()) run_destroy_step(*c);
            return true;
        });
        // A root has no owner in the tree: its destroy steps run, but deleting it is left to
        // whoever holds it.
        if (n->parent()) n->detach();  // the returned owner deletes it here
    }
}

// Returned by reference so that batches can replace it. Null means attach runs awake steps at
// once.
AwakeBatch*& AwakeBatch::current() {
    static AwakeBatch* batch = nullptr;
    return batch;
}
AwakeBatch::AwakeBatch() : outer_(current()) {
    current() = this;
}
AwakeBatch::~AwakeBatch() {
    current() = outer_;
}
// Leaves the batch before the loop: a component added by an awake step then wakes at once or joins
// the outer batch, instead of growing pending_ while it is iterated. Components that died
// meanwhile give null and are skipped.
void AwakeBatch::run() {
    current() = outer_;
    for (auto& c : pending_)
        if (Component* comp = c.get()) run_awake_step(*comp);
    pending_.clear();
}
}  // namespace detail

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children and components go first, so their handles die before this node's.
    children_.clear();
    components_.clear();
}

// steps_below_ itself is kept while hidden. Hiding a node with 3 counted steps sends -3 upwards
// and takes one from the parent's stepping_children_; showing it again restores both.
void Node::set_active(bool active) {
    if (active == active_) return;
    // An inactive subtree is not walked for steps: its parent stops counting it.
    int32_t before = counted_steps();
    active_ = active;
    if (parent_) {
        parent_->count_stepping_child(before, counted_steps());
        parent_->add_steps(counted_steps() - before);
    }
    layout_changed();
    if (parent_) parent_->layout_children_changed();
}

void Node::layout_changed() {
    if (layout_running) return;
    layout_self_ = true;
    layout_reach();
}
void Node::layout_children_changed() {
    if (layout_running) return;
    layout_children_ = true;
    layout_reach();
}
// This shortcut covers just the last child: with two appended, moving the first of them still
// marks all the children as changed.
void Node::child_changed(const Node& child) {
    if (layout_running) return;
    // The newest child, added since the last layout, is laid out and placed then anyway.
    if (!layout_children_ && appended_ > 0 && children_.back().get() == &child)
        layout_reach();
    else
        layout_children_changed();
}
// Keeps dirty_children_ equal to the number of children with layout_below_ set: a parent's count
// rises only when the flag goes from false to true, so marking a leaf twice counts it once.
void Node::layout_reach() {
    if (layout_running) return;
    for (Node* n = this; n; n = n->parent_) {
        if (!n->layout_below_ && n->parent_) ++n->parent_->dirty_children_;
        n->layout_below_ = true;
    }
}

// An inactive node takes the delta into steps_below_, but its counted steps stay 0, so delta
// becomes 0 and the climb ends there.
void Node::add_steps(int32_t delta) {
    for (Node* n = this; n && delta != 0; n = n->parent_) {
        int32_t before = n->counted_steps();
        n->steps_below_ += delta;
        if (n->parent_) n->parent_->count_stepping_child(before, n->counted_steps());
        delta = n->counted_steps() - before;  // what its parent counts changed by (nothing when inactive)
    }
}

// Only crossing zero matters: 0 to 2 adds a child, 2 to 5 changes nothing, 5 to 0 removes one.
void Node::count_stepping_child(int32_t before, int32_t after) {
    if ((before > 0) != (after > 0)) after > 0 ? ++stepping_children_ : --stepping_children_;
}

bool Node::active_in_hierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

Node& Node::child(size_t index) const {
    if (index >= children_.size())
        throw LookupError(
            fmt::format("node {} has no child {} (it has {})", path(), index, children_.size()));
    return *children_[index];
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// All checks come before the first change, so a throw leaves this tree as it was; the rejected
// child, passed by value, is deleted.
Node& Node::add_child(std::unique_ptr<Node> child) {
    check_mutable("adding a child");
    if (!child) throw TreeError("adding an empty child");
    for (const Node* n = this; n; n = n->parent_)
        if (n == child.get()) throw TreeError("a node cannot become its own descendant");
    if (child->parent_) throw TreeError("adding a child that already has a parent");
    child->parent_ = this;
    // A new node starts with layout_below_ set, and layout_reach counts only the false-to-true
    // change, so a child already marked has to be counted here.
    if (child->layout_below_) ++dirty_children_;
    count_stepping_child(0, child->counted_steps());
    children_.push_back(std::move(child));
    Node& added = *children_.back();
    add_steps(added.counted_steps());
    added.layout_changed();
    if (!layout_running) {  // the only change to the old children: one more after them
        ++appended_;
        layout_reach();
    }
    return added;
}

Node& Node::create_child(std::string name) {
    return add_child(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::detach() {
    check_mutable("detaching a node");
    if (!parent_) throw TreeError(fmt::format("node {} has no parent to leave", path()));
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // Ownership leaves the slot before the erase; erasing first would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    if (layout_below_) --parent_->dirty_children_;
    parent_->count_stepping_child(counted_steps(), 0);
    parent_->add_steps(-counted_steps());
    parent_->layout_children_changed();
    // Cleared last, since the count updates above still need the old parent.
    parent_ = nullptr;
    return self;
}

void Node::set_parent(Node& new_parent, bool keep_screen_place) {
    check_mutable("re-parenting");
    for (const Node* n = &new_parent; n; n = n->parent_)
        if (n == this) throw TreeError(fmt::format("node {} cannot move under its own descendant", path()));
    // Read before detaching, while the old ancestors still define the place on screen.
    Vec2 world = world_position();
    Vec2 wscale = world_scale();
    std::unique_ptr<Node> self = parent_ ? detach() : nullptr;
    if (!self) throw TreeError(fmt::format("node {} is not owned by a parent; use add_child", path()));
    new_parent.add_child(std::move(self));
    if (keep_screen_place) {
        Vec2 ps = new_parent.world_scale();
        // With world scale 1 under a parent of scale 2, the local scale becomes 0.5; world x 300
        // with the parent at 100 gives local x 200 / 2 = 100. A zero parent scale cannot be
        // divided out, so scale 1 and position 0 are used.
        local_scale({ps.x != 0 ? wscale.x / ps.x : 1, ps.y != 0 ? wscale.y / ps.y : 1});
        Vec2 rel = world - new_parent.world_position();
        local_position({ps.x != 0 ? rel.x / ps.x : 0, ps.y != 0 ? rel.y / ps.y : 0});
    }
}

size_t Node::sibling_index() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find_if(s.begin(), s.end(), [&](auto& p) { return p.get() == this; }) -
                               s.begin());
}

void Node::sibling_index(size_t index) {
    check_mutable("reordering siblings");
    if (!parent_) return;
    auto& s = parent_->children_;
    size_t from = sibling_index();
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A. The list
    // holds at least this node, so size() - 1 cannot wrap.
    index = std::min(index, s.size() - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<long>(from));
    s.insert(s.begin() + static_cast<long>(index), std::move(self));
    parent_->layout_children_changed();
}

void Node::set_as_last_sibling() {
    if (parent_) sibling_index(parent_->children_.size() - 1);
}

// Allowed during tree walks, because it only queues. The flag keeps a node from being queued
// twice.
void Node::destroy() {
    if (destroy_pending_) return;
    destroy_pending_ = true;
    destroy_queue().push_back({*this, Scene::current_or_null()});
}

void Node::destroy_children() {
    for (auto& c : children_) c->destroy();
}

Node* Node::child_named(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path gives this
// node.
Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            n = n->child_named(part);
            if (!n) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node& Node::at(std::string_view path) const {
    if (Node* n = find(path)) return *n;
    throw LookupError(fmt::format("node {} has no node at path \"{}\"", this->path(), path));
}

Node* Node::find_descendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->find_descendant(name)) return n;
    }
    return nullptr;
}

void Node::visit(const std::function<bool(Node&)>& visitor) {
    if (!visitor(*this)) return;
    // Indexing with a fresh size check lets the visitor append children; those are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(visitor);
}

void Node::attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    kinds_ |= c->kind_bit();
    components_.push_back(std::move(c));
    add_steps(1);  // unstarted; it leaves the count once it is known not to update
    layout_changed();
    if (parent_) parent_->child_changed(*this);
    // Refers to the component, not its slot, so it stays valid if the awake step adds more. Awake
    // comes last, when the component is already attached and counted.
    Component& added = *components_.back();
    if (auto* batch = detail::AwakeBatch::current())
        batch->defer(added);
    else
        detail::run_awake_step(added);
}

// --- rect transform ---------------------------------------------------------------------------

Vec2 Node::rect_size() const {
    if (!parent_ || anchor_min_ == anchor_max_) return size_;  // point anchors: no need to ask the parent
    Vec2 ps = parent_->rect_size();
    // In a parent 1000 wide, anchors 0 to 1 with size -40 give a width of 960.
    return {ps.x * (anchor_max_.x - anchor_min_.x) + size_.x,
            ps.y * (anchor_max_.y - anchor_min_.y) + size_.y};
}

Rect Node::parent_rect_local() const {
    if (!parent_) return {};
    Vec2 ps = parent_->rect_size();
    Vec2 pp = parent_->pivot_;
    return {-ps.x * pp.x, -ps.y * pp.y, ps.x, ps.y};
}

// The pivot picks the point between the anchors: with a parent 200 wide and pivot 0.5, anchors 0
// to 1 and own pivot 0.25 give x = -100 + 200 * 0.25 = -50.
Vec2 Node::anchor_reference() const {
    Rect pr = parent_rect_local();
    float ax = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
    float ay = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
    return {pr.x + pr.w * ax, pr.y + pr.h * ay};
}

Vec2 Node::offset_min() const {
    return anchored_position_ - size_ * pivot_;
}
Vec2 Node::offset_max() const {
    return anchored_position_ + size_ * (Vec2{1, 1} - pivot_);
}

// Moves one corner and leaves the opposite one in place. With size 100, pivot 0.5 and position 0,
// changing the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
void Node::offset_min(Vec2 v) {
    Vec2 change = v - offset_min();
    size(size_ - change);
    anchored_position(anchored_position_ + change * (Vec2{1, 1} - pivot_));
}

void Node::offset_max(Vec2 v) {
    Vec2 change = v - offset_max();
    size(size_ + change);
    anchored_position(anchored_position_ + change * pivot_);
}

Vec2 Node::local_position() const {
    return anchor_reference() + anchored_position_;
}
void Node::local_position(Vec2 v) {
    anchored_position(v - anchor_reference());
}

Vec2 Node::world_scale() const {
    return parent_ ? parent_->world_scale() * scale_ : scale_;
}

Vec2 Node::world_position() const {
    if (!parent_) return anchored_position_;
    // The offset is scaled by the parent's world scale; the node's own scale does not move its
    // pivot.
    return parent_->world_position() + parent_->world_scale() * local_position();
}

void Node::world_position(Vec2 p) {
    if (!parent_) {
        anchored_position(p);
        return;
    }
    Vec2 ps = parent_->world_scale();
    Vec2 rel = p - parent_->world_position();
    local_position({ps.x != 0 ? rel.x / ps.x : 0, ps.y != 0 ? rel.y / ps.y : 0});
}

Rect Node::world_rect() const {
    Vec2 s = rect_size() * world_scale();
    Vec2 p = world_position();
    return {p.x - s.x * pivot_.x, p.y - s.y * pivot_.y, s.x, s.y};
}

}  // namespace engine

namespace engine::detail {
Placed place_root(const Node& root) {
    return {root.world_position(), root.world_scale(), root.rect_size(), root.pivot()};
}
// Repeats the arithmetic of rect_size, anchor_reference and world_position without climbing the
// ancestors. A change to the rect rules must be made in both places, or nodes placed here will
// disagree with world_rect.
Placed place_child(const Placed& parent, const Node& child) {
    Vec2 amin = child.anchor_min(), amax = child.anchor_max(), pv = child.pivot();
    Vec2 ps = parent.size;
    Vec2 size{ps.x * (amax.x - amin.x) + child.size().x, ps.y * (amax.y - amin.y) + child.size().y};
    Vec2 ref{-ps.x * parent.pivot.x + ps.x * (amin.x + (amax.x - amin.x) * pv.x),
             -ps.y * parent.pivot.y + ps.y * (amin.y + (amax.y - amin.y) * pv.y)};
    Vec2 local = ref + child.anchored_position();
    return {parent.pos + parent.scale * local, parent.scale * child.local_scale(), size, pv};
}
}  // namespace engine::detail
