#pragma once

#include <string_view>

#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// Sizes the banner placeholders of the game's screens to the advertisement service's
// banner once the service is ready: the banner's screen pixels in the interface's
// reference units, plus 10. A controller of the controller layer.
class AdsController : public kyv::BaseMono,
                      public IController,
                      public IEventListener,
                      public IEventAwake,
                      public IEventStart {
  public:
    static constexpr float kMargin = 10.0f;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}

    // Every banner placeholder under the UI module's object, inactive ones included, gets
    // the size of the bound service's banner.
    void UpdateWhiteBannerSize();
    // `bannerPixels` of a screen `screenHeight` pixels high, in units of a reference
    // resolution `referenceHeight` high, plus the margin.
    static float BannerSize(float bannerPixels, float referenceHeight, float screenHeight);
};

}  // namespace KYV
