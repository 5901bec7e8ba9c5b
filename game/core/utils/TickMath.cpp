/*
 * Keeps 64-bit tick arithmetic in range by clamping to the nearest limit. Scale relies on Truncate
 * for its range and NaN handling.
 */
#include "game/core/utils/TickMath.h"

#include <cmath>
#include <limits>

namespace kyv::tick_math {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t Truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; everything at or above it saturates.
    if (value >= 9223372036854775808.0) {
        return kMax;
    }
    if (value <= -9223372036854775808.0) {
        return kMin;
    }
    // Converting an out-of-range double to an integer is undefined in C++, so the checks above
    // must come first.
    return static_cast<std::int64_t>(value);
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // A sum overflows only when both operands have the same sign, so the sign of `b` tells
        // which limit was passed.
        return b > 0 ? kMax : kMin;
    }
    return result;
}

std::int64_t Subtract(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        // A difference overflows only when the signs differ; subtracting a negative `b` can only
        // pass the upper limit.
        return b < 0 ? kMax : kMin;
    }
    return result;
}

std::int64_t Scale(double amount, std::int64_t ticksPerUnit) {
    return Truncate(amount * static_cast<double>(ticksPerUnit));
}

}  // namespace kyv::tick_math
