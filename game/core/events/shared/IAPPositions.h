#pragma once

namespace kyv {

// Where in the game a purchase was started.
enum class IAPPositions : int {
    None = 0,
    Home = 1,
    ShopHome = 2,
    EndGame = 3,
    LifeRefill = 4,
    HelperRefill = 5,
    NoAds = 6,
    EndGameShop = 7,
    LifeRefillShop = 8,
    HelperShop = 9,
    SkinShop = 10,
    GamePass = 11,
    PiggyBank = 12,
    FreezeBoost = 13,
};

}  // namespace kyv
