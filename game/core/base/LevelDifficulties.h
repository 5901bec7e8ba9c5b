#pragma once

#include <cstdint>

namespace kyv {

// How hard a level is: the level controller's value for the level being played, the
// difficulty banner's look, and, in lower case, the analytics "level_type".
enum class LevelDifficulties : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2 };

}  // namespace kyv
