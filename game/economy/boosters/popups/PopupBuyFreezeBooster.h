#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

class FreezeBoosterModuleConfig;
class IAPProductUI;
class SkeletalGraphicWrapper;

// The freeze booster's shop popup: how much faster boxes thaw, and the products; a
// successful purchase closes it (the grant reaches the module through the reward grant).
class PopupBuyFreezeBooster : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupBuyFreezeBooster";

    eng::WeakRef<IAPProductUI> defaultProduct;
    std::vector<eng::WeakRef<IAPProductUI>> iapList;
    eng::WeakRef<eng::Text> guideTxt;
    eng::WeakRef<eng::Text> hoursTxt;
    // The title pops in once; the decoration pops in, then pulses.
    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;

    ScreenType Type() const override { return ScreenType::Of<PopupBuyFreezeBooster>(); }

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
};

}  // namespace kyv
