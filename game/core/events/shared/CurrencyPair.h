#pragma once

#include <string>

#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// An amount of one currency, with the analytics placement of the gain or spend
// (such as "level_win").
struct CurrencyPair {
    CurrencyTypes type = CurrencyTypes::Coin;
    int value = 0;
    std::string position;
};

}  // namespace kyv
