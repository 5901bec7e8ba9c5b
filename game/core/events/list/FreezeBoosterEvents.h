/*
 * Announces the state of the freeze booster and carries the requests to buy it. Both buy requests
 * share one record, whose delegate takes the yes or no answer back to the raiser.
 */
#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::FreezeBooster {
    struct FreezeBoosterUpdateData;
    struct RequestBuyFreezeBoosterData;

    static constexpr EventKey<FreezeBoosterUpdateData> ON_FREEZE_BOOSTER_UPDATED{
        "FreezeBooster.ON_FREEZE_BOOSTER_UPDATED"};
    static constexpr EventKey<> ON_FREEZE_SPEED_CHANGE{"FreezeBooster.ON_FREEZE_SPEED_CHANGE"};
    // Since the payload is the same for both buy keys, a callback registered under both cannot
    // tell from its argument which one was raised.
    static constexpr EventKey<RequestBuyFreezeBoosterData> REQUEST_BUY_FREEZE_BOOSTER_GEM{
        "FreezeBooster.REQUEST_BUY_FREEZE_BOOSTER_GEM"};
    static constexpr EventKey<RequestBuyFreezeBoosterData> REQUEST_BUY_FREEZE_BOOSTER_RA{
        "FreezeBooster.REQUEST_BUY_FREEZE_BOOSTER_RA"};

    struct RequestBuyFreezeBoosterData {
        eng::Delegate<void(bool)> result;

        explicit RequestBuyFreezeBoosterData(eng::Delegate<void(bool)> result)
            : result(std::move(result)) {}
    };

    struct FreezeBoosterUpdateData {
        bool isActive;
        bool isInfinite;
        TimeSpan remainingTime;

        // `isInfinite` does not clear `remainingTime`; both are stored as passed, so a receiver
        // should look at the flag before it relies on the time.
        FreezeBoosterUpdateData(bool isActive, bool isInfinite, TimeSpan remainingTime)
            : isActive(isActive), isInfinite(isInfinite), remainingTime(remainingTime) {}
    };
};

}  // namespace kyv
