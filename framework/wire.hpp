#pragma once
// 接线: one operation that a folder of the top layer (screens, life, panels, battle, ads) calls in
// another without including it. The folder that does the work is wired in by the app
// (app/wiring.cpp, 接上各层); a call before that is a fault of the wiring and names the wire.
//
//   inline 接线<void()> 显示主页{"显示主页"};   // framework/main_page_entry.hpp
//   显示主页.接上(&主页::显示);                  // app/wiring.cpp
//   显示主页();                                  // screens/save_slots.cpp
//
// A plain function pointer: set once for the whole run, and ready before any constructor runs.
#include <stdexcept>
#include <string>
#include <utility>

struct 未接线错误 : std::logic_error {
    using std::logic_error::logic_error;
};

template <class F>
class 接线;

template <class R, class... A>
class 接线<R(A...)> {
  public:
    explicit constexpr 接线(const char* 名称) : 名称_(名称) {}

    void 接上(R (*函数)(A...)) { 函数_ = 函数; }
    bool 接上了() const { return 函数_ != nullptr; }

    R operator()(A... 参数) const {
        if (!函数_) throw 未接线错误(std::string("「") + 名称_ + "」没有接上（app/wiring.cpp）");
        return 函数_(std::forward<A>(参数)...);
    }

  private:
    const char* 名称_;
    R (*函数_)(A...) = nullptr;
};
