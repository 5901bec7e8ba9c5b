#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/services/ads/IAdvertisementHub.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace KYV {

// Stands in for the services hub's advertisement operations until the advertisement
// services exist: there is no advertisement network on a desktop. It keeps the hub's rules
// (its no-ads copy, the real-time cooldown between interstitials, the "not ready" notice)
// and answers as a test chooses: an interstitial shown, failed or not loaded; a rewarded
// advertisement watched, skipped, failed or not loaded. Like the real service it answers on
// a later frame, never inside the call.
class StandInAdvertisementService : public KyvBaseBehaviour,
                                    public IController,
                                    public IAdvertisementHub {
  public:
    enum class InterstitialAnswer { Shown, Failed, NotLoaded };
    enum class RewardAnswer { Watched, Skipped, Failed, NotLoaded };

    InterstitialAnswer interstitialAnswer = InterstitialAnswer::Shown;
    RewardAnswer rewardAnswer = RewardAnswer::Watched;
    // The hub's service data: its no-ads copy, rewarded advertisements switched off for the
    // player, and an interstitial offered when no rewarded one is loaded.
    bool isNoAds = false;
    bool isNoAdsReward = false;
    bool isInterFallbackForReward = false;

    void LocateController() override;

    bool IsCanShowFullAdsWithTime(float timeCondition) override;
    bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()> canShowCallback,
                             const std::string& position) override;
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback,
                       bool isResetInterCD) override;
    void ResetTimeShowFullAds() override;
    void ActiveNoAds(bool isActive) override;
    void SetActiveBanner(AdsEnum bannerType, bool isActive) override;

    // Real seconds since start-up of the last interstitial (or cooldown reset); -1: none.
    double lastFullAdsTime() const { return lastFullAdsTime_; }
    int interstitialsShown() const { return fullAdsShown_; }
    int rewardedRequests() const { return rewardRequests_; }
    bool isBannerShown() const { return isBannerShown_; }
    // Answers still waiting for their frame.
    std::size_t pendingAnswers() const { return pending_.size(); }

  protected:
    void Update() override;

  private:
    struct Pending {
        std::int64_t frame;
        std::function<void()> answer;
    };
    void Later(std::function<void()> answer);
    void ShowInterstitial(std::function<void()> onShown, std::function<void()> onFailed);

    double lastFullAdsTime_ = -1.0;
    int fullAdsShown_ = 0;
    int rewardRequests_ = 0;
    bool isBannerShown_ = true;
    std::vector<Pending> pending_;
};

// Adds the placeholder advertisement service under the controller host's node.
void AddAdvertisementService(eng::Scene& scene, eng::GameObject& host);

}  // namespace KYV
