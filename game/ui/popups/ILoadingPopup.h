#pragma once

#include <functional>

namespace kyv {

// The boot loading popup as the UI module drives it, whichever class draws it. Shown, it
// closes itself once its bar has filled for `fillSeconds`; every dismissal first runs the
// hide action (once per showing) and then raises "UI.ON_POPUP_LOADING_CLOSE".
class ILoadingPopup {
  public:
    virtual ~ILoadingPopup() = default;
    virtual void ShowLoading(float fillSeconds) = 0;
    virtual void DismissLoading() = 0;
    virtual void SetHideAction(std::function<void()> onHidden) = 0;
    virtual bool IsLoadingShowing() const = 0;
};

}  // namespace kyv
