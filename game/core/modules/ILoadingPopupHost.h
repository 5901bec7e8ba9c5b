#pragma once

namespace kyv {

// A module that can show the boot loading popup (the UI module): the module provider shows
// it at the start pass through the first registered module that takes this role.
class ILoadingPopupHost {
  public:
    virtual ~ILoadingPopupHost() = default;
    // Shows the loading popup without animation, with no show action, no data, in any
    // screen group.
    virtual void ShowLoadingPopup() = 0;
};

}  // namespace kyv
