/*
 * Pairs the names of the ad events with the payload types their listeners receive, and defines
 * those payloads as plain records that store the constructor arguments unchanged.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::Ads {
    // The records are declared first because the keys below use them as template arguments before
    // their bodies appear.
    struct NoAdsTimerUpdatedData;
    struct NoAdsUpdatedData;

    static constexpr EventKey<NoAdsUpdatedData> NO_ADS_UPDATED{"Ads.NO_ADS_UPDATED"};
    static constexpr EventKey<NoAdsTimerUpdatedData> NO_ADS_TIMER_UPDATED{
        "Ads.NO_ADS_TIMER_UPDATED"};
    // Payload: bool, whether the banner is shown.
    static constexpr EventKey<bool> ON_BANNER_STATE_CHANGED{"Ads.ON_BANNER_STATE_CHANGED"};
    static constexpr EventKey<> ON_BANNER_LOADED_AND_SHOWED{"Ads.ON_BANNER_LOADED_AND_SHOWED"};
    // The string has no POPUP in it, unlike the constant, so a lookup by text must use the
    // string's spelling.
    static constexpr EventKey<> SHOW_POPUP_NO_ADS_PROMOTION{"Ads.SHOW_NO_ADS_PROMOTION"};

    struct NoAdsUpdatedData {
        bool isNoAds;
        bool isInfiniteNoAds;

        NoAdsUpdatedData(bool isNoAds, bool isInfiniteNoAds)
            : isNoAds(isNoAds), isInfiniteNoAds(isInfiniteNoAds) {}
    };

    struct NoAdsTimerUpdatedData {
        bool isNoAds;
        bool isInfiniteNoAds;
        TimeSpan remainingTime;

        // The two flags are neighbours of the same type, so swapping them still compiles: (true,
        // false, t) means no-ads on, not infinite, with t remaining.
        NoAdsTimerUpdatedData(bool isNoAds, bool isInfiniteNoAds, TimeSpan remainingTime)
            : isNoAds(isNoAds), isInfiniteNoAds(isInfiniteNoAds), remainingTime(remainingTime) {}
    };
};

}  // namespace kyv
