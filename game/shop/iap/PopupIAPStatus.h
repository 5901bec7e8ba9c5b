#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

enum class PurchaseStatus : int { Success = 0 };

// The purchase-status popup the shop shows with each grant: it lies over whatever is open
// without pausing it and closes itself after one second of real time.
class PopupIAPStatus : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupIAPStatus";
    static constexpr float kShowSeconds = 1.0f;

    PurchaseStatus status = PurchaseStatus::Success;
    eng::WeakRef<eng::GameObject> successNotice;

    ScreenType Type() const override { return ScreenType::Of<PopupIAPStatus>(); }
    // The id of the self-dismissal: "TWEEN_POPUP_PURCHASE_STATUS_" and the instance id.
    std::string DismissTweenId() const;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void BeforeDismiss(const std::any& data) override;
};

}  // namespace kyv
