#pragma once

#include <functional>

#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ILoadingPopupHost.h"
#include "game/services/standin/StandInPopupLoading.h"

namespace kyv {

// Stands in for the UI module (made from the configuration name "_KYV.UIModule") until
// the UI framework is built: it holds the boot loading popup and shows it for the remote
// configuration's time-out plus 0.3 s.
class StandInUIModule : public BaseModule, public ILoadingPopupHost {
  public:
    static constexpr const char* kTypeName = "_KYV.UIModule";
    // Seconds the popup's bar fills beyond the remote configuration's time-out.
    static constexpr float kFillExtraSeconds = 0.3f;

    void ShowLoadingPopup() override;
    void DismissLoadingPopup() override;
    bool SetLoadingPopupOnHidden(std::function<void()> onHidden) override;
    StandInPopupLoading* LoadingPopup() const { return popup_.Get(); }

  protected:
    void InitAwake() override;

  private:
    eng::WeakRef<StandInPopupLoading> popup_;
};

}  // namespace kyv
