#pragma once

namespace kyv {

// The player's currencies; stored and sent as their numbers.
enum class CurrencyTypes : int {
    Coin = 0,
    Energy = 1,
    Gem = 2,
    FreezeBooster = 3,
};

}  // namespace kyv
