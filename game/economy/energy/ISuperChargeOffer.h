#pragma once

namespace kyv {

// Where the energy module's super-charge offer opens: the module taking this role (the UI
// module) shows PopupSuperCharge animated, leaving the popup on top as it is, without data,
// in the default screen group.
class ISuperChargeOffer {
  public:
    virtual ~ISuperChargeOffer() = default;
    virtual void ShowPopupSuperCharge() = 0;
};

}  // namespace kyv
