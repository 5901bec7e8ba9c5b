#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/shared/TimeSpan.h"
#include "game/economy/views/IAPProductUI.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

// The product view of a timed offer: hidden until its offer starts (or is found running at
// start-up), then it counts the offer's remaining time down once a second and hides itself
// when the time is up. A purchase at its placement marks the offer bought; the countdown
// keeps running until its end all the same.
class IAPOfferUI : public IAPProductUI {
  public:
    eng::WeakRef<eng::Text> txtCountdown;
    // The visibility it last set on its own object.
    bool isActive = false;

    void ForceInitAwake(const std::any& data) override;
    // Acts only when `state` differs from the visibility it last set.
    void SetActive(bool state) override;
    void OnSuccess(bool granted, IAPPositions position) override;

    void OnStartOffer(const EventList::IAP::OnOfferStartData& data);
    void OnUpdateCountdown(TimeSpan remaining, bool isDone);

    ActionToken RegisterOfferStartAction(std::function<void()> action);
    void UnregisterOfferStartAction(ActionToken token);
    ActionToken RegisterOfferEndAction(std::function<void()> action);
    void UnregisterOfferEndAction(ActionToken token);

  protected:
    void RemoveListeners() override;

  private:
    std::vector<Action> onOfferStart_;
    std::vector<Action> onOfferEnd_;
    bool isCountdownRegistered_ = false;
};

}  // namespace kyv
