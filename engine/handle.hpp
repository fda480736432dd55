#pragma once
// Weak handles. Game code keeps an engine::Ref<T> across frames, never a raw pointer: the handle
// reads empty once its node or component is gone, and using it then throws DeadHandle.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct DeadHandle : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Base of everything a handle can point to (nodes and components). The liveness flag outlives
// the object; handles share it.
class Tracked {
  public:
    Tracked() : alive_(std::make_shared<bool>(true)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *alive_ = false; }
    const std::shared_ptr<bool>& liveness() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : target_(&target), alive_(target.liveness()) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.get()), alive_(other.get() ? other.liveness() : nullptr) {}

    bool alive() const { return alive_ && *alive_; }
    explicit operator bool() const { return alive(); }
    // The target, or nullptr when it is gone (for code that checks first).
    T* get() const { return alive() ? target_ : nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    void reset() { *this = Ref(); }
    const std::shared_ptr<bool>& liveness() const { return alive_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T& checked() const {
        if (!alive())
            throw DeadHandle(target_ ? "handle used after its target was destroyed" : "empty handle used");
        return *target_;
    }
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
