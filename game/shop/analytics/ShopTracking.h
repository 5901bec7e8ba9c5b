#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

// The analytics events of the shop and the ad gate. Each starts with the player's state
// ("gem", "energy", "completed_collection", "burned_gem", "burned_energy",
// "no_ads") and adds its own parameters.
namespace kyv {

// What the player's state in analytics reads of the ad module: the minutes left of a timed
// no-ads period (0 when off or infinite).
class INoAdsRemaining {
  public:
    virtual ~INoAdsRemaining() = default;
    virtual float GetNoAdsRemainingTimeInMinutes() const = 0;
};

}  // namespace kyv

namespace KYV::TrackingEvent {

// "watch_reward" with "watch_reward_time" and "reward_position".
AnalyticEvent WatchReward(int watchRewardTime, const std::string& rewardPosition);
// "purchase_iap" with "iap_pack", "position", "buy_result" and "user_type".
AnalyticEvent BuyIAPPackage(const std::string& packId, const std::string& position, bool result,
                            const std::string& userType);

}  // namespace KYV::TrackingEvent
