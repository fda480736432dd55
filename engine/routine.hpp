#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   engine::Routine 飘字(...) { ...; co_await engine::next_frame(); co_await engine::seconds(0.01f); }
//   component.start_routine(飘字(...));
//
// The first step runs at once inside start_routine; later steps run in the routine step of a later
// frame. A wait never resumes in the frame it began.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/compat.hpp"  // coroutine_handle

namespace engine {

class Routine;

namespace detail {
struct RoutineWait {
    enum class Kind { none, next_frame, seconds, until } kind = Kind::none;
    int64_t frame = 0;  // frame the wait began in
    double until = 0;   // clock time the wait ends at (seconds)
    std::function<bool()> condition;
};

struct RoutinePromise {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};
}  // namespace detail

// The return type of a routine function. Move-only; hand it to Component::start_routine.
class [[nodiscard]] Routine {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;
    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(Routine::Handle::from_promise(*this));
}

namespace detail {
// Reads the current frame and clock of the running scene (defined in scene.cpp).
int64_t current_frame();
double current_time();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = std::move(wait);
        h.promise().wait.frame = current_frame();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter next_frame() {
    return {{detail::RoutineWait::Kind::next_frame, 0, 0, {}}};
}
// Resume in the first later frame at which at least `s` seconds of the clock have passed.
inline detail::WaitAwaiter seconds(float s) {
    return {{detail::RoutineWait::Kind::seconds, 0, detail::current_time() + s, {}}};
}
// Resume in the first later frame in which `condition` holds (checked once per frame).
inline detail::WaitAwaiter until(std::function<bool()> condition) {
    return {{detail::RoutineWait::Kind::until, 0, 0, std::move(condition)}};
}

}  // namespace engine
