/*
 * Runs component steps and the coroutine routines that components own. The scene's walks enter
 * through the run_*_step functions, which pass a guarded ComponentSteps call to contained, so an
 * exception goes to the running scene. A routine's slot is shared between its owner's list and the
 * global list, and its flags decide who may destroy the coroutine frame. Start and destruction
 * also keep the global count of unstarted components exact.
 */
#include "engine/component.hpp"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/detail.hpp"
#include "engine/scene.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame and then clear the only handle to it.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

namespace {
// Runs a step of a component, contained by the running scene (or thrown on without one). The
// message is built only when something escaped: steps run thousands of times a frame.
void contained(Component& c, const char* step, void (*fn)(Component&)) {
    Scene* s = Scene::current_or_null();
    if (!s) {
        fn(c);
        return;
    }
    try {
        fn(c);
    } catch (...) {
        s->contain(fmt::format("{} step of {}", step, Scene::describe(c)), std::current_exception());
    }
}
}  // namespace

}  // namespace detail

struct ComponentSteps {
    static void awake(Component& c) {
        if (c.awoken_) return;
        // Set before the call, so a step that throws or re-enters is not run a second time.
        c.awoken_ = true;
        c.awake();
    }
    static void start(Component& c) {
        if (c.started_) return;
        c.started_ = true;
        --detail::unstarted_components();
        c.start();
    }
    static void update(Component& c) {
        c.update();
        // The flag is known only after the base update() has run once; uncounted_ keeps the node's
        // count from dropping twice for one component.
        if (c.no_update_ && !c.uncounted_) {  // the default step: its node's walk can skip it from now on
            c.uncounted_ = true;
            c.node_->add_steps(-1);
        }
    }
    static void destroy(Component& c) {
        if (c.destroyed_) return;
        c.destroyed_ = true;
        // Routines end before on_destroy runs, except one that is executing right now, which is
        // only marked to stop.
        c.stop_all_routines();
        c.on_destroy();
    }
};

namespace detail {
void run_awake_step(Component& c) {
    contained(c, "awake", ComponentSteps::awake);
}
void run_start_step(Component& c) {
    contained(c, "start", ComponentSteps::start);
}
void run_update_step(Component& c) {
    contained(c, "update", ComponentSteps::update);
}
void run_destroy_step(Component& c) {
    contained(c, "destroy", ComponentSteps::destroy);
}

std::vector<std::shared_ptr<RoutineSlot>>& all_routines() {
    static std::vector<std::shared_ptr<RoutineSlot>> list;
    return list;
}

void finish_routine(RoutineSlot& slot) {
    if (slot.finished) return;
    slot.finished = true;
    if (slot.handle) slot.handle.destroy();
    slot.handle = {};
    // The owner is touched only while its liveness flag holds. The global list keeps its entry,
    // now marked finished.
    if (slot.owner && slot.owner_alive && *slot.owner_alive) {
        auto& mine = slot.owner->routines_;
        mine.erase(std::remove_if(mine.begin(), mine.end(), [&](auto& p) { return p.get() == &slot; }),
                   mine.end());
    }
}

void resume_routine(const std::shared_ptr<RoutineSlot>& slot) {
    if (slot->finished || !slot->handle) return;
    // While this is set, stopping or destroying the owner only requests a stop, because a
    // coroutine frame must not be destroyed while its body executes.
    slot->running = true;
    slot->handle.resume();
    slot->running = false;
    auto& promise = slot->handle.promise();
    if (promise.error) {
        std::exception_ptr error = promise.error;
        promise.error = nullptr;
        if (Scene* s = Scene::current_or_null()) s->contain(slot->where, error);
        finish_routine(*slot);
        return;
    }
    if (slot->handle.done() || slot->stop_requested) finish_routine(*slot);
}
}  // namespace detail

namespace detail {
int64_t& unstarted_components() {
    static int64_t count = 0;
    return count;
}
}  // namespace detail

Component::Component() {
    ++detail::unstarted_components();
}

Component::~Component() {
    // A component that never started is still counted: with three created and two started the
    // count is 1, and destroying the third brings it to 0.
    if (!started_) --detail::unstarted_components();
    for (auto& slot : routines_) {
        slot->owner = nullptr;
        if (slot->running)
            slot->stop_requested = true;  // destroyed after it suspends
        else {
            if (slot->handle) slot->handle.destroy();
            slot->handle = {};
            slot->finished = true;
        }
    }
}

std::string Component::type_name() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is freed here; free accepts null when
    // demangling failed.
    std::free(demangled);
    if (out.rfind("engine::", 0) == 0) out = out.substr(8);
    return out;
}

void Component::start_routine(Routine routine, source_location where) {
    auto slot = std::make_shared<detail::RoutineSlot>();
    slot->handle = routine.release();
    if (!slot->handle) return;
    slot->owner = this;
    slot->owner_alive = liveness();
    slot->scene = Scene::current_or_null();
    std::string file = where.file_name();
    for (const char* top : {"/engine/", "/framework/", "/model/", "/data/", "/save/", "/screens/", "/life/",
                            "/panels/", "/battle/", "/ads/", "/app/", "/tests/"}) {
        // Keeps the path from the last match of the first listed folder found:
        // "/home/src/engine/node.cpp" becomes "engine/node.cpp".
        if (auto p = file.rfind(top); p != std::string::npos) {
            file = file.substr(p + 1);
            break;
        }
    }
    slot->where = fmt::format("routine started at {}:{} by {}", file, where.line(),
                              node_ ? Scene::describe(*this) : type_name());
    // Listed before the first step, so a routine that ends at once can be removed by
    // finish_routine.
    routines_.push_back(slot);
    detail::all_routines().push_back(slot);
    detail::resume_routine(slot);  // the first step runs at once
}

void Component::stop_all_routines() {
    // A copy, since finish_routine erases from routines_ during the loop.
    auto mine = routines_;
    for (auto& slot : mine) {
        if (slot->running)
            slot->stop_requested = true;
        else
            detail::finish_routine(*slot);
    }
}

size_t Component::running_routines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](auto& s) { return !s->finished && !s->stop_requested; }));
}

}  // namespace engine
