#pragma once

#include <optional>

#include "engine/core/Delegate.h"
#include "game/core/events/shared/CurrencyPair.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

// Where the currency fly of a grant starts (a scene node, or none: the fly effect's own
// origin) and what runs once the icons have landed.
struct CurrencyFly {
    eng::Transform* from = nullptr;
    eng::Delegate<void()> onComplete;
};

// The one road of a gain into the wallet: reward claims, the level-win popup, the sticker
// book's claim, special items, and "Currency.ADD_CURRENCY" (the event is a thin adapter
// over it). The wallet adds the amount with its placement (and reports gem gains to
// analytics, once per grant); with a fly, "Currency.CURRENCY_FLY" carries the very amount
// granted. Without a wallet nothing is granted and nothing flies, and the fly's
// completion runs at once, so a flow that waits for it goes on. False when no wallet
// took the grant.
bool GrantCurrency(const CurrencyPair& grant, std::optional<CurrencyFly> fly = std::nullopt);

}  // namespace kyv
