#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "game/services/ads/IAdsService.h"

namespace eng {
class Component;
}  // namespace eng

namespace KYV {

// An advertisement service in front of a default service and further services ordered by
// expected revenue per thousand impressions (highest first). For the kinds switched to it,
// it loads down the list, one service every 2.5 s of real time, until one is loaded or the
// default is loaded and better, and shows the loaded one that pays best; other kinds go to
// the default service alone. The load routine runs on `loadRunner`, one at a time.
class EcpmAdsModule : public IAdsService {
  public:
    static constexpr double kLoadStepSeconds = 2.5;

    EcpmAdsModule(eng::Component& loadRunner, std::shared_ptr<IAdsService> defaultAds,
                  std::vector<std::shared_ptr<IAdsService>> listEcpmAds);

    void SetUseEcpm(AdsEnum kind, bool isUseEcpm) { m_IsUseEcpm[kind] = isUseEcpm; }
    bool IsUseEcpm(AdsEnum kind) const;
    bool IsLoadRunning() const { return m_LoadRoutine.IsRunning(); }

    std::string GetInfo(AdsEnum kind) override { return m_DefaultAds->GetInfo(kind); }
    bool IsAcceptGDPR() override { return m_DefaultAds->IsAcceptGDPR(); }
    // A switched kind starts the load routine again from the top; its callback is dropped.
    void Load(AdsEnum kind, ResultCallback loadCallback) override;
    void Show(AdsEnum kind, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum kind, std::function<void()> clickCallback) override;
    bool IsLoaded(AdsEnum kind) override;
    void Hide(AdsEnum kind) override;
    double GetEcpm(AdsEnum kind) override { return m_DefaultAds->GetEcpm(kind); }
    float GetBannerHeight() override { return m_DefaultAds->GetBannerHeight(); }
    void OnPause(bool) {}
    void OnQuit() {}

  private:
    eng::Task<void> LoadRoutine(AdsEnum kind);

    std::vector<std::shared_ptr<IAdsService>> m_ListEcpmAds;
    std::shared_ptr<IAdsService> m_DefaultAds;
    eng::WeakRef<eng::Component> m_LoadRunner;
    eng::CoroutineHandle m_LoadRoutine;
    std::map<AdsEnum, bool> m_IsUseEcpm;
};

}  // namespace KYV
