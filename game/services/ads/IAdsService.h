#pragma once

#include <functional>
#include <string>

#include "game/services/ads/AdsEnum.h"
#include "game/services/ads/AdsEventArgs.h"

namespace KYV {

// An advertisement service. Load and show results never arrive inside the call: they are
// posted to the main-thread queue that the services hub drains every frame.
class IAdsService {
  public:
    using ResultCallback = std::function<void(const AdsEventArgs&)>;

    virtual ~IAdsService() = default;
    // A description of the kind's unit (as a rule its id); empty when it has none.
    virtual std::string GetInfo(AdsEnum adsType) = 0;
    virtual bool IsAcceptGDPR() = 0;
    virtual void Load(AdsEnum adsType, ResultCallback loadCallback) = 0;
    virtual void Show(AdsEnum adsType, ResultCallback showCallback) = 0;
    virtual void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) = 0;
    virtual bool IsLoaded(AdsEnum adsType) = 0;
    virtual void Hide(AdsEnum adsType) = 0;
    // Expected revenue per thousand impressions; 0 without an estimate.
    virtual double GetEcpm(AdsEnum adsType) = 0;
    // The banner's height in screen pixels.
    virtual float GetBannerHeight() = 0;
};

}  // namespace KYV
