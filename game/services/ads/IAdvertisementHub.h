#pragma once

#include <functional>
#include <string>

#include "game/services/ads/AdsEnum.h"

namespace KYV {

// The services hub's advertisement operations, as the game's ad gate uses them. The hub
// keeps its own copy of the no-ads flag and the real-time cooldown between interstitials;
// results of the advertisement service arrive on a later frame, never inside the call.
class IAdvertisementHub {
  public:
    virtual ~IAdvertisementHub() = default;

    // Whether an interstitial may run now: loaded, and no interstitial timed yet or at least
    // `timeCondition` seconds of real time since the last one.
    virtual bool IsCanShowFullAdsWithTime(float timeCondition) = 0;
    // Shows an interstitial unless no-ads is set or the cooldown has not passed (then
    // `closeCallback` runs at once and the result is false). On success `canShowCallback`
    // runs, then `closeCallback`; on failure only `closeCallback`. Each runs at most once.
    virtual bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback,
                                     const std::string& position) = 0;
    // A rewarded advertisement: watched to the end -> `closeCallback`; closed early or
    // failed -> `skipCallback`; none loaded -> the notice "The ads is not ready" and
    // neither runs.
    virtual void ShowRewardAds(std::function<void()> closeCallback,
                               std::function<void()> skipCallback, bool isResetInterCD) = 0;
    // The interstitial cooldown starts now.
    virtual void ResetTimeShowFullAds() = 0;
    // The hub's copy of the no-ads flag; the bottom banner goes while it is set.
    virtual void ActiveNoAds(bool isActive) = 0;
    virtual void SetActiveBanner(AdsEnum bannerType, bool isActive) = 0;
};

// The controller taking the advertisement role, or none.
IAdvertisementHub* FindAdvertisementHub();

}  // namespace KYV
