#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"
#include "game/ui/screens/ScreenType.h"

namespace kyv {

class IAPProductUI;

// The one-second ad break before an interstitial. However it is dismissed, its dismissal
// pays the break: 2 energy, with their fly to the energy bar.
class PopupAdsBreak : public BasePopupFeatureInfo {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupAdsBreak";
    ScreenType Type() const override { return ScreenType::Of<PopupAdsBreak>(); }

  protected:
    void AfterDismiss() override;
};

// Offers the no-ads products; a granted purchase of one closes it, and a click on a buy
// button is reported ("buy_no_ads").
class PopupNoAdsPromotion : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupNoAdsPromotion";

    std::vector<eng::WeakRef<IAPProductUI>> noAdsIapList;

    ScreenType Type() const override { return ScreenType::Of<PopupNoAdsPromotion>(); }

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    struct Registration {
        eng::WeakRef<IAPProductUI> view;
        int successToken = 0;
        int clickToken = 0;
    };
    std::vector<Registration> registrations_;
};

}  // namespace kyv
