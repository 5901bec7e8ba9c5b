#pragma once

#include "engine/scene/Object.h"
#include "game/core/events/list/TrashBinEvents.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

// Offers the trash-bin upgrade for purchase; any successful purchase closes it. While it is
// shown its time text follows a running upgrade.
class PopupTrashBinUpgrade : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupTrashBinUpgrade";

    eng::WeakRef<eng::Text> remainTimeTxt;

    ScreenType Type() const override { return ScreenType::Of<PopupTrashBinUpgrade>(); }
    void UpdateTimer(const EventList::TrashBin::TrashUpgradeTimerUpdateData& data);

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;

  private:
    void RemoveOwnListeners();
    void OnBuySuccess();
};

}  // namespace kyv
