#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace kyv {

// The readable full name of T ("kyv::Game"), used where code keys or names things by type.
template <typename T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : typeid(T).name();
}

// T's class name without its namespaces ("Game").
template <typename T>
std::string ClassTypeName() {
    std::string full = FullTypeName<T>();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace kyv
