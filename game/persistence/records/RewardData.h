#pragma once

#include <string>

namespace kyv {

// How a reward's amount counts: a number, minutes of time, or for ever.
enum class RewardTypes : int {
    Number = 0,
    Time = 1,
    Infinite = 2,
};

// A reward: its string id, type and amount (minutes for Time).
struct RewardData {
    std::string id;
    RewardTypes type = RewardTypes::Number;
    int amount = 0;
};

}  // namespace kyv
