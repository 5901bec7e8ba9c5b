#pragma once

namespace kyv {

// How hard a level is; analytics report it in lower case as "level_type".
enum class LevelDifficulties { Normal = 0, Hard = 1, SuperHard = 2 };

}  // namespace kyv
