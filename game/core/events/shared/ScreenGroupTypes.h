#pragma once

namespace kyv {

// The UI layers that screens and popups live in; Base stands for "any layer that holds it".
enum class ScreenGroupTypes : int {
    Base = -1,
    Home = 0,
    Ingame = 100,
    Global = 200,
};

}  // namespace kyv
