#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace kyv {

// The readable form of a compiler's type name (`typeid(T).name()`, `type_index::name()`);
// the name itself when it cannot be demangled.
inline std::string DemangledName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

// The readable full name of T ("kyv::Game"), used where code keys or names things by type.
template <typename T>
std::string FullTypeName() {
    return DemangledName(typeid(T).name());
}

// T's class name without its namespaces ("Game").
template <typename T>
std::string ClassTypeName() {
    std::string full = FullTypeName<T>();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace kyv
