#pragma once

#include <string>

#include "game/core/events/shared/IAPPositions.h"

namespace kyv {

// The value name of a placement ("ShopHome"), as analytics reports it; "None" for a value
// outside the list.
inline std::string IAPPositionName(IAPPositions position) {
    static constexpr const char* kNames[] = {
        "None",         "Home",     "ShopHome",    "EndGame",        "LifeRefill",
        "HelperRefill", "NoAds",    "EndGameShop", "LifeRefillShop", "HelperShop",
        "SkinShop",     "GamePass", "PiggyBank",   "FreezeBoost"};
    const int index = static_cast<int>(position);
    return index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index] : "None";
}

}  // namespace kyv
