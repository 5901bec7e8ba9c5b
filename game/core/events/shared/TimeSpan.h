#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace kyv {

// A signed duration in 100-nanosecond units, the resolution of the game's stored instants.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace kyv
