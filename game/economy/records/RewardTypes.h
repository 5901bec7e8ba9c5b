#pragma once

namespace kyv {

// How a reward's amount counts: a number, minutes of time, or for ever. Stored as the number.
enum class RewardTypes : int {
    Number = 0,
    Time = 1,
    Infinite = 2,
};

}  // namespace kyv
