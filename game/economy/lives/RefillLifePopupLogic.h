#pragma once

#include <functional>
#include <string>

#include "game/core/events/list/LifeEvents.h"

namespace kyv {

class LifeModuleConfig;

// What the lives refill popup shows and does, without drawing: the view (built with the
// popup views) holds one, feeds it the lives module's updates and configuration, and draws
// its state; the buttons call the two refill actions.
class RefillLifePopupLogic {
  public:
    // What the popup draws.
    struct View {
        bool infiniteShown = false;  // the infinite icon instead of the life number
        std::string lifeText;        // the life number
        std::string countdownText;   // the wait shown under it
        float fill = 0.0f;           // the share of lives in the life icon
        bool buttonsInteractable = false;
        std::string raCountText;     // lives one advertisement adds
        std::string refillCostText;  // the price on every currency button
    };
    // How the popup reacts to a refill: a success plays its animation to `currentLife`
    // over `maxLife` and then closes; `close` closes it at once.
    struct Reactions {
        std::function<void(int currentLife, int maxLife)> playSuccess;
        std::function<void()> close;
    };

    RefillLifePopupLogic();
    ~RefillLifePopupLogic();
    RefillLifePopupLogic(const RefillLifePopupLogic&) = delete;
    RefillLifePopupLogic& operator=(const RefillLifePopupLogic&) = delete;

    // Before the popup shows: the lives module's state read directly, then its updates
    // for as long as the popup is open (Close ends them).
    void BeforeShow(Reactions reactions);
    void Close();
    // The configuration's texts; a missing configuration is ignored.
    void ApplyConfig(const LifeModuleConfig* config);
    void UpdateProgress(const EventList::Life::LifeUpdatedData& data);

    // The currency buttons and the advertisement button.
    void OnRefillWithCurrency();
    void OnWatchAdvertisement();

    const View& view() const { return view_; }
    bool canRefillLife() const { return canRefillLife_; }

  private:
    void OnLifeUpdated(const EventList::Life::LifeUpdatedData& data);
    void OnSendConfigInfo(const EventList::Life::SendConfigInfoData& data);
    void OnRefillResult(bool paid);
    void OnAdvertisementResult(bool watched);
    void PlaySuccess();

    View view_;
    Reactions reactions_;
    int currentLife_ = -1;
    int maxLife_ = 0;
    bool isInfinite_ = false;
    bool isFirstUpdate_ = true;
    bool canRefillLife_ = false;
    bool isOpen_ = false;
};

}  // namespace kyv
