#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "game/core/base/BaseMono.h"
#include "game/ui/popups/ILoadingPopup.h"

namespace kyv {

// Stands in for the boot loading popup until the popups are built. Shown, it waits its
// first frame on screen, then the fill time of scaled time, and dismisses itself. Every
// dismissal first runs the hide action (once per showing), then hides the popup and raises
// "UI.ON_POPUP_LOADING_CLOSE" on the bus.
class StandInPopupLoading : public BaseMono, public ILoadingPopup {
  public:
    std::function<void()> hideAction;

    void ShowLoading(float fillSeconds) override;
    void DismissLoading() override;
    void SetHideAction(std::function<void()> onHidden) override {
        hideAction = std::move(onHidden);
    }
    bool IsLoadingShowing() const override { return showing_; }

  private:
    eng::Task<void> FillThenDismiss(float fillSeconds);

    bool showing_ = false;
};

}  // namespace kyv
