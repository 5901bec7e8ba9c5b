#pragma once

#include <functional>

namespace kyv {

// A module that holds the boot loading popup (the UI module). The module provider shows the
// popup at the start pass, and the remote A/B step closes it, both through the first
// registered module taking this role, so the module's class can be replaced without
// touching them.
class ILoadingPopupHost {
  public:
    virtual ~ILoadingPopupHost() = default;
    // Shows the loading popup without animation, with no show action, no data, in any
    // screen group.
    virtual void ShowLoadingPopup() = 0;
    // Closes the loading popup when it is showing.
    virtual void DismissLoadingPopup() = 0;
    // Sets what runs when the popup is dismissed, once per showing, before it hides
    // (replacing an earlier action). Returns false when the host has no loading popup.
    virtual bool SetLoadingPopupOnHidden(std::function<void()> onHidden) = 0;
};

}  // namespace kyv
