#pragma once

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace kyv {

class RemoveOtherPanel;
class RemoveThemePanel;

// Asks before something dropped on the trash field is removed; its data is the board's
// drag handler (an IItemDragHandler*). A theme box gets the theme panel, anything else the
// other panel. Closing the theme panel may mark the trash-bin offer to open afterwards.
class PopupConfirmDelete : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupConfirmDelete";

    eng::WeakRef<RemoveThemePanel> removeThemePanel;
    eng::WeakRef<RemoveOtherPanel> removeOtherPanel;

    ScreenType Type() const override { return ScreenType::Of<PopupConfirmDelete>(); }
    // The close button, the backdrop and the back button all close through the shown
    // panel, so the dragged object is never left on the trash field.
    void Close() override;
    void MarkShowUpgradeOffer() { _isShowUpgradeOffer = true; }
    bool isShowUpgradeOffer() const { return _isShowUpgradeOffer; }
    static bool HasTrashBinUpgradeFeature();

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;
    // Opens the trash-bin offer (after a close that asked for it).
    virtual void ShowUpgradeOffer();

  private:
    void WirePanels();

    bool _isShowUpgradeOffer = false;
};

}  // namespace kyv
