/*
 * Runs one scene frame by frame: frame() moves the clock, turns queued input into handler calls,
 * starts and updates components, resumes routines, then lays the tree out. Input and posted
 * actions wait in queues until the next frame's input step. Handlers and steps may change the tree
 * while it is being worked on, so targets are held as Ref handles and tested again before use.
 * Exceptions from guarded calls become entries in an error list, which check() throws as one error
 * in strict mode. The current-scene slot and the routine list are shared between scenes, so
 * routine steps filter by scene and the destructor restores the previous scene.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "engine/audio.hpp"
#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/component.hpp"
#include "engine/detail.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/pointer.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "engine/visibility.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Returns a reference to the slot itself, so that the constructor and destructor can assign
// through it.
Scene*& current_scene() {
    static Scene* scene = nullptr;
    return scene;
}

// create_directory returns false when the name already exists, so a collision just draws another
// random name. After 100 collisions it gives up with a runtime_error.
fs::path fresh_temp_dir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / fmt::format("xianlu-scene-{:08x}", rd());
        if (fs::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary data dir");
}

constexpr float drag_threshold = 12;  // canvas units before a press becomes a drag

// Climbs from `n` towards the root and returns the first component that implements H; the nearest
// node wins, and within a node the earliest component. Both pointers are returned because H is a
// separate interface: the caller calls through H and keeps the Component to make a Ref. A null `n`
// gives two nulls.
template <class H>
std::pair<H*, Component*> handler_at(Node* n) {
    for (; n; n = n->parent())
        for (auto& c : n->components())
            if (auto* h = dynamic_cast<H*>(c.get())) return {h, c.get()};
    return {nullptr, nullptr};
}
}  // namespace

namespace detail {
// WaitAwaiter stamps each wait with this number; with no scene running it is 0.
int64_t current_frame() {
    Scene* s = current_scene();
    return s ? s->frame_count() : 0;
}
double current_time() {
    Scene* s = current_scene();
    return s ? s->time() : 0;
}
}  // namespace detail

// What is remembered between pointer down and up. Both a click and a drag target are taken at the
// press, and movement decides between them. The raw handler pointers may be used only while the
// Ref beside them is still set, since the Ref empties when its component goes.
struct Scene::Pointer {
    bool down = false;
    bool dragging = false;
    Vec2 press{};
    Vec2 last{};
    Ref<Component> click;
    ClickHandler* click_handler = nullptr;
    Ref<Component> drag;
    DragHandler* drag_handler = nullptr;
    Ref<Component> hover;  // the button the mouse is over; outlives a press
    // Forgets the press, keeps the hover.
    void restart() {
        Ref<Component> keep = hover;
        *this = Pointer{};
        hover = keep;
    }
    // The mouse moved over `hit` (nothing held down): the button there, if any, is hovered.
    void hover_over(Node* hit) {
        Button* now = nullptr;
        // Takes the closest button at or above the hit node. A null hit leaves `now` null, which
        // ends the hover on the old button.
        for (Node* n = hit; n && !now; n = n->parent()) now = n->get<Button>();
        if (now == hover.get()) return;
        // The old button is told before the new one, so two are not hovered at once. If the old
        // one is gone, the Ref gives null, the cast gives null and the call is skipped.
        if (auto* before = dynamic_cast<Button*>(hover.get())) before->hovered(false);
        hover.reset();
        if (now) {
            now->hovered(true);
            hover = Ref<Component>(*now);
        }
    }
};

Scene* Scene::current_or_null() {
    return current_scene();
}

// For callers that cannot work without a scene; those that can use current_or_null().
Scene& scene() {
    Scene* s = current_scene();
    if (!s) throw std::logic_error("no scene is running");
    return *s;
}

Scene::Scene(SceneOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)),
      window_size_(options_.window_size),
      pointer_(std::make_unique<Pointer>()) {
    // Scenes can nest: the one that was current is kept and put back by the destructor. This
    // relies on scenes ending in the reverse order of their creation.
    previous_ = current_scene();
    current_scene() = this;
    // Without a platform the scene makes one over a temporary directory. A non-empty own_data_dir_
    // is what later tells the destructor to delete that directory, so it must stay empty when the
    // caller supplies the platform.
    if (!platform) {
        own_data_dir_ = fresh_temp_dir();
        platform = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{own_data_dir_, false, false});
    }
    // Must be set before the fonts are made, as their cache path comes from the platform's data
    // directory.
    platform_ = std::move(platform);
    // The font found at an earlier start is opened again without a search.
    fonts_ = std::make_unique<Fonts>(options_.font_file, platform_->data_dir() / "cache" / "font.txt");
    root_ = std::make_unique<Node>("根");
    root_->pivot({0, 0});
    root_->size({canvas_width, canvas_height});
    assets_ = std::make_unique<Assets>(options_.assets_root);
    assets_->parking(root_.get());
}

Scene::~Scene() {
    // The tree goes first, so that the routines its components owned lose their owner and are
    // dropped by the sweep below. All this happens while this scene is still the current one.
    root_.reset();
    auto& list = detail::all_routines();
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& s) { return s->finished || !s->owner; }),
               list.end());
    detail::flush_destroyed(this);
    current_scene() = previous_;
    if (!own_data_dir_.empty()) {
        // The error_code overload is used so that a failed removal does not throw out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(own_data_dir_, ec);
    }
}

// --- errors ------------------------------------------------------------------------------------

std::string Scene::describe(const Component& c) {
    return fmt::format("{} on {}", c.type_name(), c.node().path());
}

// Rethrowing is the way to read what an exception_ptr holds, so `error` must not be null. Types
// outside std::exception are recorded too, with a fixed text.
void Scene::contain(const std::string& where, std::exception_ptr error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    std::string message = fmt::format("{}: {}", where, what);
    std::cerr << "error: " << message << std::endl;
    errors_.push_back(std::move(message));
}

// An exception ends `fn` where it was thrown and is recorded under `where`; the caller then
// carries on with its next step.
void Scene::guarded(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        contain(where, std::current_exception());
    }
}

std::vector<std::string> Scene::take_errors() {
    auto out = std::move(errors_);
    // A moved-from vector has no promised content, so it is emptied explicitly before new errors
    // are added.
    errors_.clear();
    return out;
}

// Taking the errors empties the list, so the same ones are not thrown twice. When not strict, they
// stay until take_errors() is called.
void Scene::check() {
    if (!options_.strict || errors_.empty()) return;
    std::string all;
    for (auto& e : take_errors()) all += (all.empty() ? "" : "\n") + e;
    throw ContainedError(all);
}

// --- toasts ------------------------------------------------------------------------------------

// A repeated message restarts its own toast instead of stacking a copy, and only the newest few
// stay on screen, so a button pressed again and again cannot bury the canvas in toasts.
void Scene::show_toast(std::string message) {
    constexpr std::size_t most_shown = 3;
    // Must come before the push, which moves `message` away. Repeating A in [A, B] gives [B, A],
    // with a fresh end time for A.
    std::erase_if(toasts_, [&](const Toast& t) { return t.message == message; });
    toasts_.push_back({std::move(message), time_ + options_.toast_seconds});
    if (const auto& sound = ui_sounds().toasted) sound();
    // New toasts go to the back, so the oldest are at the front: with A, B, C shown, D makes four
    // and the range begin to end - 3 removes A.
    if (toasts_.size() > most_shown) toasts_.erase(toasts_.begin(), toasts_.end() - most_shown);
}

// Tests the time itself because frame() moves the clock first and removes expired toasts near its
// end; in between, the list still holds them.
std::vector<std::string> Scene::visible_toasts() const {
    std::vector<std::string> out;
    for (auto& t : toasts_)
        if (t.until > time_) out.push_back(t.message);
    return out;
}

// --- focus and keys ----------------------------------------------------------------------------

InputField* Scene::focused_input() const {
    // A field that has been destroyed leaves the handle empty, and casting null gives null, so it
    // counts as no focus.
    return dynamic_cast<InputField*>(focus_.get());
}
void Scene::focus(InputField* field) {
    // The field losing focus drops its unfinished composition; focusing the same field again
    // leaves it alone.
    if (InputField* old = focused_input(); old && old != field) old->composition({});
    focus_ = field ? Ref<Component>(*field) : Ref<Component>();
}

BindingId Scene::bind_key(Key key, std::function<void()> action) {
    bindings_.push_back({next_binding_, key, std::move(action)});
    return next_binding_++;
}
void Scene::unbind_key(BindingId id) {
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(), [&](auto& b) { return b.id == id; }),
                    bindings_.end());
}
// A focused field claims every key, because key() then returns without reaching the bindings.
bool Scene::acts_on(Key key) {
    if (focused_input() || (key == Key::escape && back_button(*this))) return true;
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const auto& b) { return b.key == key && b.action; });
}
bool Scene::press_key(Key key) {
    // Works on a copy since an action may bind or unbind keys, which would upset the loop. A
    // binding added by an action waits for the next press, and one removed during this press still
    // runs. The result is true even if the action threw.
    auto copy = bindings_;
    bool any = false;
    for (auto& b : copy)
        if (b.key == key && b.action) {
            any = true;
            guarded("key binding", b.action);
        }
    return any;
}

// Order of precedence: the focused field, tab for the focus ring, enter or space for the ring's
// button, escape for the back button, then the bindings. A key that finds no button falls through
// to the bindings.
void Scene::key(Key key) {
    if (InputField* f = focused_input()) {
        if (key == Key::enter)
            f->submit();
        else if (key == Key::backspace)
            f->backspace();
        else if (key == Key::escape)
            focus(nullptr);
        return;
    }
    if (key == Key::tab) {
        ring_.next(*this);
        return;
    }
    if (key == Key::enter || key == Key::space)
        if (Button* b = ring_.focused(*this)) {
            guarded("press of " + describe(*b), [b] { b->press(); });
            return;
        }
    if (key == Key::escape)
        if (Button* b = back_button(*this)) {
            guarded("press of " + describe(*b), [b] { b->press(); });
            return;
        }
    press_key(key);
}

// --- input -------------------------------------------------------------------------------------

void Scene::push(InputEvent event) {
    input_.push_back(std::move(event));
}
void Scene::post(std::string where, std::function<void()> action) {
    posted_.emplace_back(std::move(where), std::move(action));
}

Node* Scene::raycast(Vec2 point) {
    return raycast(std::span<const Vec2>(&point, 1))[0];
}

// Finds the top-most catching node for several points in one walk, each point being one bit of a
// 64-bit mask, hence the limit. Nodes are visited parent first and children in order, and a later
// catch overwrites an earlier one, so what remains is on top. A point that hits nothing gives
// null.
std::vector<Node*> Scene::raycast(std::span<const Vec2> points) {
    if (points.size() > 64) throw std::invalid_argument("raycast: more than 64 points");
    std::vector<Node*> top(points.size(), nullptr);
    // `viewport`: the enclosing scroll viewports' common rect; nodes wholly outside it are skipped
    // with their subtrees, as drawing does, so a long list costs only its visible lines. `alive`: one
    // bit a point, cleared where a scroll view clips the point away.
    std::function<void(Node&, const detail::Placed&, const Rect*, uint64_t)> walk =
        [&](Node& n, const detail::Placed& p, const Rect* viewport, uint64_t alive) {
            if (!n.active_self()) return;
            // The kind bits are a cheap test that spares most nodes the component lookup. A group
            // that does not block hits takes its whole subtree out of the search.
            if (n.kinds() & detail::kind_group)
                if (auto* g = n.get<CanvasGroup>(); g && !g->blocks_hits()) return;
            Rect r = p.rect();
            if (viewport && !r.intersects(*viewport)) return;
            uint64_t inside = 0;
            // `rest &= rest - 1` clears the lowest set bit, so the loop visits just the set ones:
            // 0b101 gives i = 0, becomes 0b100, gives i = 2 and ends.
            for (uint64_t rest = alive; rest; rest &= rest - 1) {
                const int i = std::countr_zero(rest);
                if (r.contains(points[static_cast<size_t>(i)])) inside |= uint64_t{1} << i;
            }
            if (inside && (n.kinds() & detail::kind_element)) {
                for (auto& c : n.components())
                    if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->catches_hits()) {
                        for (uint64_t rest = inside; rest; rest &= rest - 1)
                            top[static_cast<size_t>(std::countr_zero(rest))] = &n;
                        break;
                    }
            }
            bool clip = n.kinds() & detail::kind_scroll;
            // Nothing under a scroll view catches hits outside its viewport.
            if (clip) alive = inside;
            // Outside scroll views `alive` is passed on unchanged, not cut down to `inside`,
            // because a child may reach beyond its parent's rect and still be hit.
            if (!alive) return;
            Rect inner = clip ? (viewport ? viewport->intersection(r) : r) : Rect{};
            const Rect* next = clip ? &inner : viewport;
            auto [first, last] =
                next ? detail::children_meeting(n, p, *next) : std::pair<size_t, size_t>{0, n.child_count()};
            const auto& kids = n.child_list();
            for (size_t i = first; i < last; ++i)
                walk(*kids[i], detail::place_child(p, *kids[i]), next, alive);
        };
    // Three points give (1 << 3) - 1 = 0b111. Sixty-four need their own case, as shifting a 64-bit
    // value by 64 is undefined. No points give 0 and the walk is skipped.
    const uint64_t all = points.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << points.size()) - 1;
    if (all) walk(*root_, detail::place_root(*root_), nullptr, all);
    return top;
}

// Finds what a finger presses: an interactable button directly under it, else the nearest
// uncovered button whose rect, grown to the minimum touch size, holds the point. With neither, the
// plain hit is returned, so other click handlers still get their press.
Node* Scene::press_target(Vec2 point) {
    auto button_of = [](Node* n) {
        auto [h, c] = handler_at<ClickHandler>(n);
        auto* b = dynamic_cast<Button*>(c);
        return b && b->interactable() ? b : nullptr;
    };
    Node* hit = raycast(point);
    if (button_of(hit)) return hit;
    // Probes on rings around the point: a button found top-most at one is uncovered there.
    constexpr float reach = touch_target_min / 2;
    // 4 × 8 = 32 probes fit in a single raycast; a product above 64 would make it throw.
    constexpr int rings = 4, directions = 8;
    std::vector<Vec2> probes;
    for (int r = 1; r <= rings; ++r)
        for (int d = 0; d < directions; ++d) {
            const float a = static_cast<float>(d) * 6.2831853f / directions, at = reach * r / rings;
            probes.push_back(point + Vec2{std::cos(a) * at, std::sin(a) * at});
        }
    Button* best = nullptr;
    float nearest = 0;
    for (Node* n : raycast(probes)) {
        Button* b = button_of(n);
        if (!b || b == best) continue;
        const Rect r = b->node().world_rect();
        // The growth is split between both sides: a button 20 units short of the minimum gains 10
        // on each, and one that is large enough gains nothing.
        const float gx = std::max(0.0f, touch_target_min - r.w) / 2,
                    gy = std::max(0.0f, touch_target_min - r.h) / 2;
        if (!Rect{r.x - gx, r.y - gy, r.w + 2 * gx, r.h + 2 * gy}.contains(point)) continue;
        // Distance to the rect along x, 0 when the point is within its span: for x = 100 and w =
        // 50, a point at 170 gives 20, at 90 gives 10, at 120 gives 0. Squared distances suffice
        // for comparing, and a tie keeps the button found first.
        const float dx = std::max({r.x - point.x, 0.0f, point.x - r.x - r.w});
        const float dy = std::max({r.y - point.y, 0.0f, point.y - r.y - r.h});
        const float d = dx * dx + dy * dy;
        if (!best || d < nearest) best = b, nearest = d;
    }
    return best ? &best->node() : hit;
}

void Scene::input_step() {
    // Both queues are moved out before they are run, so an action or handler that queues more adds
    // to the next frame instead of the loop in progress. Posted actions run ahead of the input
    // events.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& [where, action] : posted) guarded(where, action);
    auto events = std::move(input_);
    input_.clear();
    Pointer& ptr = *pointer_;
    for (auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::pointer_down: {
                ring_.hide();  // back to pointer play
                ptr.restart();
                ptr.down = true;
                ptr.press = ptr.last = e.position;
                Node* hit = raycast(e.position);
                // A finger presses what its target reaches; it drags what lies under it.
                auto [ch, cc] = handler_at<ClickHandler>(e.touch ? press_target(e.position) : hit);
                auto [dh, dc] = handler_at<DragHandler>(hit);
                if (ch) ptr.click = *cc, ptr.click_handler = ch;
                if (dh) ptr.drag = *dc, ptr.drag_handler = dh;
                // A press on anything but the focused field ends the focus. It happens before
                // on_pointer_down, so a handler that sets the focus there keeps it.
                if (focused_input() && ch != static_cast<ClickHandler*>(focused_input())) focus(nullptr);
                PointerEvent pe{e.position, ptr.press, {}, hit};
                if (ch)
                    guarded("pointer down on " + describe(*cc), [&, ch = ch] { ch->on_pointer_down(pe); });
                break;
            }
            case InputEvent::Kind::pointer_move: {
                if (!ptr.down) {
                    ptr.hover_over(raycast(e.position));
                    break;
                }
                // The step since the last event must be worked out before `last` is overwritten on
                // the next line.
                PointerEvent pe{e.position, ptr.press, e.position - ptr.last, nullptr};
                ptr.last = e.position;
                // Measured from the press, not from the last event, so slow movement adds up: from
                // (100, 100), a move to (108, 108) is 11.3 units and stays a press, while (109,
                // 109) is 12.7 and starts a drag.
                if (!ptr.dragging && ptr.drag && (e.position - ptr.press).length() > drag_threshold) {
                    ptr.dragging = true;
                    if (ptr.click)
                        guarded("pointer up on " + describe(*ptr.click),
                                [&] { ptr.click_handler->on_pointer_up(pe); });
                    // The pressed component has had its pointer up; forgetting it here means that
                    // the release gives no click.
                    ptr.click.reset();
                    pe.hit = raycast(e.position);
                    guarded("drag start on " + describe(*ptr.drag),
                            [&] { ptr.drag_handler->on_drag_start(pe); });
                }
                // The event that starts the drag also delivers the first on_drag. The handle is
                // tested again because on_drag_start may have removed the component.
                if (ptr.dragging && ptr.drag) {
                    pe.hit = raycast(e.position);
                    guarded("drag on " + describe(*ptr.drag), [&] { ptr.drag_handler->on_drag(pe); });
                }
                break;
            }
            case InputEvent::Kind::pointer_up: {
                if (!ptr.down) break;
                PointerEvent pe{e.position, ptr.press, e.position - ptr.last, raycast(e.position)};
                if (ptr.dragging) {
                    if (ptr.drag)
                        guarded("drop of " + describe(*ptr.drag), [&] { ptr.drag_handler->on_drop(pe); });
                } else if (ptr.click) {
                    Component* c = ptr.click.get();
                    guarded("pointer up on " + describe(*c), [&] { ptr.click_handler->on_pointer_up(pe); });
                    // The target is looked up afresh after on_pointer_up, which may have changed
                    // the tree. A click needs the release to land on the component that was
                    // pressed, with the same finger reach as the press had.
                    auto [ch, cc] = handler_at<ClickHandler>(e.touch ? press_target(e.position) : pe.hit);
                    if (ptr.click && cc == ptr.click.get())
                        guarded("click on " + describe(*cc), [&, ch = ch] { ch->on_click(pe); });
                }
                ptr.restart();
                break;
            }
            case InputEvent::Kind::wheel: {
                auto [wh, wc] = handler_at<WheelHandler>(raycast(e.position));
                if (wh) guarded("wheel on " + describe(*wc), [&, wh = wh] { wh->on_wheel(e.wheel); });
                break;
            }
            case InputEvent::Kind::key:
                key(e.key);
                break;
            case InputEvent::Kind::text:
                if (InputField* f = focused_input()) {
                    // The finished text takes the place of the composition, so that is cleared
                    // before the insert.
                    f->composition({});
                    f->insert(e.text);
                }
                break;
            case InputEvent::Kind::editing:
                if (InputField* f = focused_input()) f->composition(e.text);
                break;
        }
    }
}

// --- steps -------------------------------------------------------------------------------------

// Components of active nodes (tree order) that pass `want`, as handles: the steps may change
// the tree. Subtrees without a component to start or update are not walked.
struct StepWalk {
    template <class F>
    static void collect(Node& n, F& want, std::vector<Ref<Component>>& out) {
        if (!n.active_self() || n.destroy_pending() || n.steps_below_ == 0) return;
        for (auto& c : n.components())
            if (want(*c)) out.emplace_back(*c);
        const auto& kids = n.child_list();
        // The number of direct children with steps in their subtrees; it lets the search below
        // stop as soon as the last of them is found.
        uint32_t left = n.stepping_children_;
        if (left == 0) return;
        if (kids.size() < 16) {
            for (auto& c : kids) collect(*c, want, out);
            return;
        }
        // A long list with a few lines to visit, mostly the newest: look from both ends until
        // every child that has steps is found, then visit them in tree order.
        std::vector<Node*> front, back;
        // Example: 100 children with steps in 0, 98 and 99. The first round finds 0 and 99, the
        // second finds 98, and the search stops after looking at four. `back` then holds 99, 98
        // and is read in reverse to restore tree order.
        size_t lo = 0, hi = kids.size();
        while (left > 0 && lo < hi) {
            if (kids[lo]->counted_steps() > 0) front.push_back(kids[lo].get()), --left;
            ++lo;
            if (left > 0 && lo < hi && kids[--hi]->counted_steps() > 0)
                back.push_back(kids[hi].get()), --left;
        }
        for (Node* c : front) collect(*c, want, out);
        for (auto it = back.rbegin(); it != back.rend(); ++it) collect(**it, want, out);
    }
};

namespace {
template <class F>
std::vector<Ref<Component>> collect(Node& root, F want) {
    std::vector<Ref<Component>> out;
    StepWalk::collect(root, want, out);
    return out;
}
bool usable(Component& c) {
    return c.node().active_in_hierarchy() && !c.node().destroy_pending();
}
}  // namespace

void Scene::start_steps() {
    if (detail::unstarted_components() <= 0) return;
    // The list is a snapshot, so each component is checked again: an earlier start may have
    // removed, started or deactivated it. Components added meanwhile wait for the next call.
    for (auto& ref : collect(*root_, [](Component& c) { return !c.started(); }))
        if (Component* c = ref.get(); c && !c->started() && usable(*c)) detail::run_start_step(*c);
}

void Scene::update_steps() {
    for (auto& ref : collect(*root_, [](Component& c) { return c.started() && !c.no_update_; }))
        if (Component* c = ref.get(); c && usable(*c)) detail::run_update_step(*c);
}

void Scene::routine_steps() {
    routines_ran_ = false;
    auto& list = detail::all_routines();
    // Goes by index and reads the size anew each time, as a resumed routine may start others and
    // grow the list. `slot` is a copy for the same reason: a reference into the list could be left
    // dangling.
    for (size_t i = 0; i < list.size(); ++i) {
        auto slot = list[i];
        if (slot->finished || !slot->handle || slot->scene != this) continue;
        // A routine whose owner is inactive is paused, not ended. A wait in seconds holds an
        // absolute end time, so it goes on running out during the pause.
        if (!slot->owner || !usable(*slot->owner)) continue;
        auto& w = slot->handle.promise().wait;
        // A wait begun in frame 7 can end in frame 8 at the earliest.
        if (frame_ <= w.frame) continue;
        bool ready = true;
        if (w.kind == detail::RoutineWait::Kind::seconds)
            ready = time_ + 1e-6 >= w.until;  // waits are given in float
        else if (w.kind == detail::RoutineWait::Kind::until) {
            try {
                ready = !w.condition || w.condition();
            } catch (...) {
                contain(slot->where + " (its wait condition)", std::current_exception());
                // A condition that throws ends its routine; otherwise it would be asked again, and
                // could throw again, in every frame.
                detail::finish_routine(*slot);
                continue;
            }
        }
        if (ready) {
            detail::resume_routine(slot);
            routines_ran_ = true;
        }
    }
    // Finished slots are removed after the loop, so that indices do not shift under it.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& s) { return s->finished; }), list.end());
}

// Counts the unfinished routines in the shared list, whichever scene they belong to.
size_t Scene::routine_count() const {
    auto& list = detail::all_routines();
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](auto& s) { return !s->finished; }));
}

// Waits for the next frame or for a condition do not count, so a scene with a routine that runs
// every frame can still be settled.
bool Scene::settled() const {
    if (assets_->pending() > 0 || !posted_.empty()) return false;
    for (auto& s : detail::all_routines())
        if (s->scene == this && !s->finished && s->handle &&
            s->handle.promise().wait.kind == detail::RoutineWait::Kind::seconds)
            return false;
    return true;
}

// Returns 0 when a frame is due now, a positive number of seconds until the next one, or -1 when
// nothing is scheduled.
double Scene::idle_seconds() const {
    return next_due(nullptr);
}

std::vector<std::string> Scene::due_now() const {
    std::vector<std::string> why;
    next_due(&why);
    return why;
}

// One search with two uses. With a null `why`, due() returns true and the first reason ends the
// search with 0; with a list, due() returns false, so the search goes on and collects the reasons.
double Scene::next_due(std::vector<std::string>* why) const {
    // Each reason either ends the search (nothing to explain) or is written down.
    auto due = [&](const std::string& what) {
        if (why) why->push_back(what);
        return !why;
    };
    if (!input_.empty() && due("input")) return 0;
    for (auto& [where, action] : posted_)
        if (due("posted: " + where)) return 0;
    if (assets_->pending() > 0 && due("background loads")) return 0;
    // Routines run after the updates: what a resting component watches may have changed since.
    if (routines_ran_ && due("a routine ran in the last frame")) return 0;
    double wake = -1;
    // Keeps the earliest time and counts past ones as now: at time 10, at(12.5) gives 2.5, at(11)
    // lowers it to 1, and at(9) to 0.
    auto at = [&](double t) {
        double in = std::max(0.0, t - time_);
        wake = wake < 0 ? in : std::min(wake, in);
    };
    if (root_->counted_steps() > 0) {
        // Only the components the step walk visits: the few with an update (or not yet started).
        for (auto& ref : collect(*root_, [](Component& c) { return !c.started() || !c.no_update_; })) {
            Component* c = ref.get();
            if (!c) continue;
            // due_at_ is a clock time. An infinite one is passed over, so such a component does
            // not wake the scene.
            if (!c->started() || c->due_at_ <= time_ + 1e-9) {
                if (due((c->started() ? "" : "unstarted: ") + describe(*c))) return 0;
            } else if (c->due_at_ < std::numeric_limits<double>::infinity()) {
                at(c->due_at_);
            }
        }
    }
    for (auto& slot : detail::all_routines()) {
        // The same conditions as in routine_steps(): a routine that would not be resumed there
        // must not keep the scene awake.
        if (slot->scene != this || slot->finished || !slot->handle || !slot->owner || !usable(*slot->owner))
            continue;
        auto& w = slot->handle.promise().wait;
        if (w.kind == detail::RoutineWait::Kind::seconds)
            at(w.until);
        else if (due(slot->where))
            return 0;  // the next frame, or a condition checked every frame
    }
    // With a list, the reasons found did not end the search, so the answer 0 is given here.
    if (why && !why->empty()) return 0;
    for (auto& t : toasts_) at(t.until);
    if (focused_input()) at(time_ + 0.1);  // the caret blinks
    if (platform_)
        if (const double due_in = platform_->preferences().due_in(time_); due_in >= 0) at(time_ + due_in);
    return wake;
}

void Scene::layout() {
    detail::layout_tree(*root_);
    std::erase_if(after_layout_, [](const auto& f) { return !f.first; });
    bool again = false;
    // The size is read on each pass, so followers added by a callback run in this same layout.
    for (size_t i = 0; i < after_layout_.size(); ++i) {
        if (!after_layout_[i].first || !after_layout_[i].first->node().active_in_hierarchy()) continue;
        auto fn = after_layout_[i].second;  // fn may add followers
        // fn() stands first so that it is called even when `again` is already true. However many
        // callbacks ask for it, the tree is laid out just once more.
        again = fn() || again;
    }
    if (again) detail::layout_tree(*root_);
}

void Scene::after_layout(Component& owner, std::function<bool()> fn) {
    after_layout_.emplace_back(owner, std::move(fn));
}

void Scene::frame(double dt) {
    // The counter moves before any step, so waits begun in the last frame become ready in this
    // one.
    ++frame_;
    time_ += dt;
    input_step();
    assets_->deliver_arrivals(frame_);
    start_steps();
    update_steps();
    routine_steps();
    // Comes after the updates and routines, so what they destroyed is gone before the late starts
    // and the layout.
    detail::flush_destroyed(this);
    start_steps();  // what was added during this frame is started before it is first drawn
    guarded("layout", [&] { layout(); });
    toasts_.erase(std::remove_if(toasts_.begin(), toasts_.end(), [&](auto& t) { return t.until <= time_; }),
                  toasts_.end());
    // Changed preferences are written off the frame, once their interval has passed.
    if (platform_) guarded("preferences", [&] { platform_->preferences().tick(time_); });
    // A run with clocked sound (a script with --sound) hears what this frame's time holds.
    audio().advance(time_);
}

}  // namespace engine
