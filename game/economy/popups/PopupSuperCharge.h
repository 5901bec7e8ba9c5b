#pragma once

#include <memory>

#include "game/core/modules/BaseModule.h"
#include "game/economy/energy/ISuperChargeOffer.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv {

// The super-charge products of the shop. While shown it closes itself after any successful
// purchase ("IAP.ON_BUY_SUCCESS").
class PopupSuperCharge : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSuperCharge";
    ScreenType Type() const override { return ScreenType::Of<PopupSuperCharge>(); }

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;

  private:
    void OnBuySuccess();
    bool listening_ = false;
};

// Where the energy module's offer opens: a component under the UI module's tree that takes
// the role ISuperChargeOffer in the module registry while its object lives, and shows
// PopupSuperCharge animated, leaving the popup on top as it is, without data.
class SuperChargeOfferHost : public BaseModule, public ISuperChargeOffer {
  public:
    static constexpr const char* kTypeName = "_KYV.SuperChargeOfferHost";

    void Init(std::shared_ptr<BaseModuleConfig> /*config*/) override {}
    void OnApplyAbAndRemoteConfig() override {}
    void ShowPopupSuperCharge() override;

  protected:
    void InitAwake() override;
};

}  // namespace kyv
