#pragma once

#include <string>
#include <typeindex>

namespace kyv {

// A screen or popup class as the UI addresses it: its exact runtime type and its full name
// ("_KYV.ScreenHome"), which the error texts print. Every screen class declares its name as
// `kTypeName`, since C++ has no reflection.
struct ScreenType {
    std::type_index index;
    const char* fullName;

    template <typename T>
    static ScreenType Of() {
        return ScreenType{typeid(T), T::kTypeName};
    }

    // The name without its namespace ("ScreenHome").
    std::string ShortName() const {
        const std::string full = fullName;
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }
};

}  // namespace kyv
