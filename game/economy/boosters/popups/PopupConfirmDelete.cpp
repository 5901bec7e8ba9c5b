/*
 * Routes a dropped object to one of two panels and makes sure that closing goes through the panel
 * on show. BeforeShow takes the drag handler out of the data, activates the matching panel and
 * passes the handler on. The panels do the removing or returning and then dismiss this popup
 * through their parent pointer. A panel can also leave a mark during closing, which AfterDismiss
 * turns into the trash-bin offer.
 */
#include "game/economy/boosters/popups/PopupConfirmDelete.h"

#include "engine/scene/GameObject.h"
#include "game/core/config/Game.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/popups/RemoveOtherPanel.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

bool PopupConfirmDelete::HasTrashBinUpgradeFeature() {
    const auto game = Pool::Get<kyv::Game>();
    return game != nullptr && game->isHaveTrashBinUpgrade;
}

void PopupConfirmDelete::WirePanels() {
    // Each panel keeps the popup as its parent; wiring again replaces the handlers.
    if (RemoveThemePanel* panel = removeThemePanel.Get()) {
        panel->SetParent(this);
        panel->WireButtons();
    }
    if (RemoveOtherPanel* panel = removeOtherPanel.Get()) {
        panel->SetParent(this);
        panel->WireButtons();
    }
}

void PopupConfirmDelete::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // Clears a mark left from an earlier showing, so that it can't open the offer after this one.
    _isShowUpgradeOffer = false;
    WirePanels();
    // The cast matches the exact stored type: the caller must put in an IItemDragHandler*, as a
    // pointer to a derived class would not be found.
    IItemDragHandler* const* handler = std::any_cast<IItemDragHandler*>(&data);
    if (handler == nullptr || *handler == nullptr) {
        return;
    }
    const bool isThemeBox = (*handler)->IsThemeBox();
    if (RemoveThemePanel* panel = removeThemePanel.Get()) {
        // Both panels are switched at each showing, since the previous object may have been of the
        // other kind; only the chosen one receives the handler.
        panel->gameObject().SetActive(isThemeBox);
        if (isThemeBox) {
            panel->BeforeShow(*handler);
        }
    }
    if (RemoveOtherPanel* panel = removeOtherPanel.Get()) {
        panel->gameObject().SetActive(!isThemeBox);
        if (!isThemeBox) {
            panel->BeforeShow(*handler);
        }
    }
}

void PopupConfirmDelete::Close() {
    RemoveThemePanel* theme = removeThemePanel.Get();
    RemoveOtherPanel* other = removeOtherPanel.Get();
    // The active panel returns the object and then calls SafeDismiss. It must not call Close on
    // its parent, which would lead straight back here. The base Close is used when neither panel
    // is active.
    if (theme != nullptr && theme->gameObject().activeSelf()) {
        theme->OnCloseClick();
    } else if (other != nullptr && other->gameObject().activeSelf()) {
        other->OnNoClick();
    } else {
        BasePopupUI::Close();
    }
}

void PopupConfirmDelete::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    if (RemoveThemePanel* panel = removeThemePanel.Get()) {
        // Stops the theme panel's countdown with the popup, whichever way it was dismissed.
        panel->UnregisterRemoveThemeCountdown();
    }
    if (_isShowUpgradeOffer) {
        // The mark is cleared before the offer opens, so one close leads to one offer.
        _isShowUpgradeOffer = false;
        ShowUpgradeOffer();
    }
}

void PopupConfirmDelete::ShowUpgradeOffer() {
    if (UIModule* ui = ModuleProvider::Get<UIModule>()) {
        ui->ShowPopup<PopupTrashBinUpgrade>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
}

}  // namespace kyv
