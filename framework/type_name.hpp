#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The readable name of a type ("方法脚本"), for node names and messages.
inline std::string 类型名称(const std::type_info& 类型) {
    int 状态 = 0;
    std::unique_ptr<char, void (*)(void*)> 名(abi::__cxa_demangle(类型.name(), nullptr, nullptr, &状态),
                                              std::free);
    return 状态 == 0 && 名 ? std::string(名.get()) : std::string(类型.name());
}
template <class T>
std::string 类型名称() {
    return 类型名称(typeid(T));
}
