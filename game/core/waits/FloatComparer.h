#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

namespace kyv {

// Compares durations used as map keys: equal when they differ by at most the smallest
// positive float; hashed by the float's own hash.
struct FloatComparer {
    bool operator()(float a, float b) const {
        return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min();
    }
    std::size_t operator()(float value) const { return std::hash<float>{}(value); }
};

}  // namespace kyv
