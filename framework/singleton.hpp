#pragma once
#include <memory>
#include <utility>

// 普通单例: a lazily created instance of T (T names itself: struct 资源脚本 : 普通单例<资源脚本>).
// Tests replace the instance with 替换单例 or, scoped, with 单例替换<T>.
template <class T>
class 普通单例 {
  public:
    static T& 单例() {
        if (!_单例) _单例 = std::make_unique<T>();
        return *_单例;
    }
    // Installs another instance (null: the next 单例() builds a fresh one); returns the old one.
    static std::unique_ptr<T> 替换单例(std::unique_ptr<T> 新实例 = nullptr) {
        std::swap(_单例, 新实例);
        return 新实例;
    }

  protected:
    普通单例() = default;

  private:
    static inline std::unique_ptr<T> _单例;
};

// For tests: a fresh T for the guard's lifetime, then the previous instance is back.
template <class T>
class 单例替换 {
  public:
    explicit 单例替换(std::unique_ptr<T> 实例 = std::make_unique<T>())
        : 原实例_(T::替换单例(std::move(实例))) {}
    ~单例替换() { T::替换单例(std::move(原实例_)); }
    单例替换(const 单例替换&) = delete;
    单例替换& operator=(const 单例替换&) = delete;
    T& operator*() const { return T::单例(); }
    T* operator->() const { return &T::单例(); }

  private:
    std::unique_ptr<T> 原实例_;
};
