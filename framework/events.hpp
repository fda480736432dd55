#pragma once
// 事件脚本: the named event centre. Listeners take 0 to 3 arguments; a name is bound to the signature
// of its first listener and refuses any other with 事件签名错误.
//
//   auto& 事件 = 事件脚本::单例();
//   事件.添加监听事件("阵亡", this, &主页::阵亡);          // void 主页::阵亡(std::shared_ptr<角色>)
//   事件.触发事件("阵亡", 角色指针);
//   事件.移除监听事件("阵亡", this, &主页::阵亡);
//
// A listener is identified by its owner and operation: an owner pointer plus a member function, a free
// function, or an owner pointer plus a lambda (the lambda's type is the operation; the same lambda
// expression gives the same identity). Adding twice runs twice; one removal removes the most recent.
// Listeners may add or remove listeners while a trigger runs: a removed listener is not called any more,
// a listener added during the trigger is called from the next trigger on.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/singleton.hpp"
#include "model/player.hpp"

struct 事件签名错误 : std::logic_error {
    using std::logic_error::logic_error;
};

// Who listens and with what operation; equal identities are the same listener.
struct 监听标识 {
    const void* 对象 = nullptr;
    std::type_index 操作类型 = typeid(void);
    std::array<unsigned char, 32> 操作{};

    bool operator==(const 监听标识&) const = default;
};

template <class... Args>
class 监听器 {
  public:
    using 函数类型 = std::function<void(const Args&...)>;

    // An owner and a member function of it.
    template <class C, class R, class... P>
    requires(std::is_same_v<std::tuple<std::decay_t<P>...>, std::tuple<Args...>>)
        监听器(C* 对象, R (C::*成员)(P...))
        : 函数_([对象, 成员](const Args&... a) { (对象->*成员)(a...); }) {
        标识_.对象 = 对象;
        标识_.操作类型 = typeid(成员);
        static_assert(sizeof(成员) <= sizeof(标识_.操作));
        std::memcpy(标识_.操作.data(), &成员, sizeof(成员));
    }

    // A free function.
    template <class R, class... P>
    requires(std::is_same_v<std::tuple<std::decay_t<P>...>, std::tuple<Args...>>) explicit 监听器(
        R (*函数)(P...))
        : 函数_([函数](const Args&... a) { 函数(a...); }) {
        标识_.操作类型 = typeid(函数);
        static_assert(sizeof(函数) <= sizeof(标识_.操作));
        std::memcpy(标识_.操作.data(), &函数, sizeof(函数));
    }

    // An owner and a lambda (or other callable) acting for it.
    template <class F>
    requires(std::is_invocable_v<F&, const Args&...> && !std::is_pointer_v<std::decay_t<F>>)
        监听器(const void* 对象, F&& 函数)
        : 函数_(std::forward<F>(函数)) {
        标识_.对象 = 对象;
        标识_.操作类型 = typeid(std::decay_t<F>);
    }

    const 监听标识& 标识() const { return 标识_; }
    void operator()(const Args&... a) const { 函数_(a...); }

  private:
    函数类型 函数_;
    监听标识 标识_;
};

// The argument types a trigger call stands for: decayed, string literals as std::string.
template <class T>
using 事件参数_t =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                       std::string, std::decay_t<T>>;

// Marker base of the event units.
struct 接口之事件 {
    virtual ~接口之事件() = default;
};

template <class... Args>
struct 事件单位 final : 接口之事件 {
    struct 条目 {
        监听器<Args...> 监听;
        bool 在列 = true;
    };
    std::vector<std::shared_ptr<条目>> 函数;
};

class 事件脚本 : public 普通单例<事件脚本> {
  public:
    // A slot's spirit stones change in the model, which knows no event centre: from the first centre
    // on, each change raises "灵石" on the current one (as a centre that did not exist had no listeners).
    事件脚本() {
        灵石变动通知 = [] { 事件脚本::单例().触发事件("灵石"); };
    }

    std::unordered_map<std::string, std::unique_ptr<接口之事件>> 事件字典;

    template <class... Args>
    void 添加监听事件(const std::string& 名称, 监听器<Args...> 函数) {
        auto& 位 = 事件字典[名称];
        if (!位) 位 = std::make_unique<事件单位<Args...>>();
        单位<Args...>(名称, *位).函数.push_back(std::make_shared<typename 事件单位<Args...>::条目>(
            typename 事件单位<Args...>::条目{std::move(函数)}));
    }
    template <class C, class R, class... P>
    void 添加监听事件(const std::string& 名称, C* 对象, R (C::*成员)(P...)) {
        添加监听事件(名称, 监听器<std::decay_t<P>...>(对象, 成员));
    }

    template <class... Args>
    void 移除监听事件(const std::string& 名称, const 监听器<Args...>& 函数) {
        auto it = 事件字典.find(名称);
        if (it == 事件字典.end()) return;
        auto& 列表 = 单位<Args...>(名称, *it->second).函数;
        for (auto i = 列表.size(); i-- > 0;) {
            if (列表[i]->监听.标识() == 函数.标识()) {
                列表[i]->在列 = false;
                列表.erase(列表.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class C, class R, class... P>
    void 移除监听事件(const std::string& 名称, C* 对象, R (C::*成员)(P...)) {
        移除监听事件(名称, 监听器<std::decay_t<P>...>(对象, 成员));
    }

    // Calls the listeners in the order added; a name nobody listens to is silent.
    template <class... A>
    void 触发事件(const std::string& 名称, const A&... 参数) {
        auto it = 事件字典.find(名称);
        if (it == 事件字典.end()) return;
        auto 快照 = 单位<事件参数_t<A>...>(名称, *it->second).函数;
        for (const auto& 条 : 快照)
            if (条->在列) 条->监听(参数...);
    }

  private:
    template <class... Args>
    static 事件单位<Args...>& 单位(const std::string& 名称, 接口之事件& 位) {
        auto* 对 = dynamic_cast<事件单位<Args...>*>(&位);
        if (!对) throw 事件签名错误("事件「" + 名称 + "」已绑定到另一种参数类型的监听");
        return *对;
    }
};
