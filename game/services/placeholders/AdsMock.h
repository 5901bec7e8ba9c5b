#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/ads/IAdsService.h"
#include "game/services/hub/contracts/IConsentReceiver.h"

namespace KYV {

// The advertisement service where none is bound yet (before consent, and on a desktop):
// every load answers in the next frame (done when `isTestLoaded`, else failed), every show
// answers "reward earned" in the next frame, and nothing is ever clicked. Answers go
// through the services hub's main-thread queue, so a caller never sees them inside its call.
// Personalised advertising counts as accepted only once the player's consent allows it.
class AdsMock : public IAdsService, public IConsentReceiver {
  public:
    AdsMock(bool isTestLoaded, eng::MainThreadDispatcher& mainThread)
        : m_IsTestLoaded(isTestLoaded), mainThread_(mainThread) {}

    std::string GetInfo(AdsEnum adsType) override;
    bool IsAcceptGDPR() override { return consent_.personalisedAds; }
    void ApplyConsent(const ConsentOutcome& outcome) override { consent_ = outcome; }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) override { return 0.0; }
    // 50 density-independent pixels in screen pixels.
    float GetBannerHeight() override;

  private:
    bool m_IsTestLoaded;
    ConsentOutcome consent_ = ConsentOutcome::Refused();
    eng::MainThreadDispatcher& mainThread_;
};

}  // namespace KYV
