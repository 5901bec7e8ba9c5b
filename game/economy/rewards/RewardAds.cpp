/*
 * Passes a request for a rewarded advertisement to the module holding the role at that moment;
 * without one, both callbacks are dropped uncalled.
 */
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/rewards/IRewardAds.h"

namespace kyv {

void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                   std::function<void()> onSkip) {
    if (IRewardAds* ads = ModuleProvider::GetByRole<IRewardAds>()) {
        ads->ShowRewardAds(placement, std::move(onComplete), std::move(onSkip));
    }
}

}  // namespace kyv
