#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/ui/level/IFullAds.h"

namespace kyv {

class ModuleTypes;

// Stands in for the advertisement module until the platform services are built: no
// interstitial is ever due, and a rewarded advertisement is granted at once, as where
// rewarded advertisements are switched off. Tests choose another answer: skipped, or none
// ready (the "not ready" toast, neither action runs).
class StandInAdsModule : public BaseModule, public IRewardAds, public IFullAds {
  public:
    static constexpr const char* kTypeName = "_KYV.AdsModule";

    enum class RewardAnswer { Granted, Skipped, NotReady };

    void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                       std::function<void()> onSkip) override;
    void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) override;

    void SetRewardAnswer(RewardAnswer answer) { _answer = answer; }
    RewardAnswer rewardAnswer() const { return _answer; }
    // The placements asked for, in order.
    const std::vector<std::string>& requests() const { return _requests; }

  private:
    RewardAnswer _answer = RewardAnswer::Granted;
    std::vector<std::string> _requests;
};

// Registers the stand-in under "_KYV.AdsModule" unless a module class already has the name.
void RegisterStandInAdsModule(ModuleTypes& moduleTypes);

}  // namespace kyv
