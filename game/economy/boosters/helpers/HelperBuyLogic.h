#pragma once

#include "game/economy/boosters/helpers/HelperConfig.h"

namespace kyv {

enum class HelperBuyResult {
    NoButton,        // the in-game screen has no button of the type: nothing is bought
    NotEnoughCoins,  // the in-game shop was asked for; nothing is charged
    NotCharged,      // the wallet refused the payment: nothing is added
    Bought,
};

// One purchase of a helper for coins: `countPerBuy` helpers for `price` coins, reported as
// "buy_item". Below the price, "UI.SHOW_SHOP_IAP_INGAME" opens the in-game shop.
HelperBuyResult BuyHelper(const HelperConfigData& data, bool hasButton);

}  // namespace kyv
