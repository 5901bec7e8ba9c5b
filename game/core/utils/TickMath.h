#pragma once

#include <cstdint>

namespace kyv {

// Tick arithmetic that never overflows: results beyond the 64-bit range saturate.
namespace tick_math {

// `value` truncated toward zero to an integer; NaN gives 0, values beyond the range saturate.
std::int64_t Truncate(double value);
std::int64_t Add(std::int64_t a, std::int64_t b);
std::int64_t Subtract(std::int64_t a, std::int64_t b);
// `amount` units of `ticksPerUnit` ticks each, the product truncated toward zero.
std::int64_t Scale(double amount, std::int64_t ticksPerUnit);

}  // namespace tick_math
}  // namespace kyv
