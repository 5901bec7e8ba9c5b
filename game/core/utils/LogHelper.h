#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "game/core/utils/VectorConcepts.h"

namespace kyv {

// Vector texts for the log.
class LogHelper {
  public:
    // Writes three information lines: the label, "x: " with x, "y: " with y.
    template <Vector2Like V>
    static void Log(const V& v, std::string_view label) {
        eng::Log::Info(label);
        eng::Log::InfoF("x: {}", v.x);
        eng::Log::InfoF("y: {}", v.y);
    }

    // "(x, y)".
    template <Vector2Like V>
    static std::string Log(const V& v) {
        return fmt::format("({}, {})", v.x, v.y);
    }

    // "(x, y, z)".
    template <Vector3Like V>
    static std::string Log(const V& v) {
        return fmt::format("({}, {}, {})", v.x, v.y, v.z);
    }
};

}  // namespace kyv
