#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/economy/rewards/RewardTargets.h"
#include "game/persistence/import/ImportTargets.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/ads/AdsModuleConfig.h"
#include "game/shop/ads/AdsSaveData.h"
#include "game/ui/level/IFullAds.h"

namespace KYV {
class IAdvertisementHub;
}  // namespace KYV

namespace kyv {

// Stands between play and the advertisement services. The interstitial gate shows a
// one-second ad break (which pays 2 energy) before an interstitial that the decorated-theme
// count, the no-ads state and the hub's cooldown allow; the rewarded road adds the game's
// bookkeeping to the hub's rewarded advertisement. It owns the no-ads state (off, timed on
// the local clock with its countdown, or infinite), tells the hub and the views of each
// change, and offers the no-ads products every few player levels and after each ad break.
class AdsModule : public BaseModule,
                  public ISaveableModule,
                  public INoAdsRewards,
                  public IRewardAds,
                  public IFullAds,
                  public KYV::INoAdsImportTarget,
                  public INoAdsRemaining {
  public:
    static constexpr const char* kTypeName = "_KYV.AdsModule";
    // The ad break's pay.
    static constexpr int kAdsBreakEnergy = 2;
    static constexpr float kAdsBreakSeconds = 1.0f;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void OnApplyAbAndRemoteConfig() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<AdsSaveData>& Save() const { return _save; }
    const AdsModuleConfig& ThisConfig() const { return *_config; }

    // The interstitial gate; `onComplete` runs exactly once (at once when the gate is
    // closed), `onShow` only when an interstitial was really shown.
    void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) override;
    // Decorated themes enough and no-ads off.
    bool CanShowFullAds() const;
    // A rewarded advertisement; `onComplete` (the grant) runs for one watched to the end,
    // `onSkip` for one closed early or failed, neither when none is ready.
    void ShowRewardAds(const std::string& position, std::function<void()> onComplete,
                       std::function<void()> onSkip) override;

    // A "NoAds" reward: infinite, or its minutes (a new period or a longer running one).
    void AddRewardNoAds(const RewardData& reward) override;
    void SetActiveNoAds(bool isNoAds, bool isForce) override;

    bool IsNoAds() const { return _save->isNoAds; }
    bool IsInfiniteNoAds() const { return _save->IsInfiniteNoAds(); }
    bool IsCountdownNoAds() const { return _save->IsCountdownNoAds(); }
    TimeSpan GetNoAdsRemainingTime() const { return _save->RemainingTime(); }
    // Whole and part minutes left of a timed period; 0 when off or infinite.
    float GetNoAdsRemainingTimeInMinutes() const override;

    // Offers the no-ads products unless no-ads is on.
    void ShowPopupNoAds();
    // The automatic promotion of each home-screen show.
    void CheckShowNoAdsPromotion();
    void ShowBannerAds(bool isShow);

    EventList::Time::CountdownCallback NoAdsCountdown() {
        return {this, &AdsModule::OnUpdateNoAdsRemainingTime};
    }

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void ValidateNoAdsRemainingTime();
    void RegisterNoAdsCountdown();
    void UnregisterNoAdsCountdown();
    void OnUpdateNoAdsRemainingTime(TimeSpan remaining, bool isDone);
    void OnScreenHomeShow();
    void RaiseNoAdsUpdated();
    void OpenAdsBreak(std::function<void()> onComplete, std::function<void()> onShow);

    std::shared_ptr<AdsModuleConfig> _config = std::make_shared<AdsModuleConfig>();
    std::shared_ptr<AdsSaveData> _save = std::make_shared<AdsSaveData>();
};

}  // namespace kyv
