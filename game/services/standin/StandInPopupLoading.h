#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// Stands in for the UI's boot loading popup until the UI framework is built. Shown, it
// waits its first frame on screen, then the fill time of scaled time, and dismisses
// itself. Every dismissal first runs `hideAction` (once per showing), then hides the popup
// and raises "UI.ON_POPUP_LOADING_CLOSE" on the bus.
class StandInPopupLoading : public BaseMono {
  public:
    std::function<void()> hideAction;

    void Show(float fillSeconds);
    void Dismiss();
    bool IsShowing() const { return showing_; }

  private:
    eng::Task<void> FillThenDismiss(float fillSeconds);

    bool showing_ = false;
};

}  // namespace kyv
