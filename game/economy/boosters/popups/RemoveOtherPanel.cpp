/*
 * Handles the removal question for objects other than theme boxes. Confirm removes the object and
 * no returns it, both through the handler given in BeforeShow, and both then dismiss the parent
 * popup.
 */
#include "game/economy/boosters/popups/RemoveOtherPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"

namespace kyv {

void RemoveOtherPanel::WireButtons() {
    SetBtnListener(btnConfirm.Get(), [this] { OnConfirmClick(); });
    SetBtnListener(btnNo.Get(), [this] { OnNoClick(); });
    // Closing counts as a no, so the object goes back to its place.
    SetBtnListener(btnClose.Get(), [this] { OnNoClick(); });
}

void RemoveOtherPanel::BeforeShow(IItemDragHandler* handler) {
    // Kept as a plain pointer and not owned: the handler has to live until the player has
    // answered.
    _handler = handler;
    // Without a sprite the image keeps the one it had.
    if (eng::Image* image = imgItem.Get();
        image != nullptr && handler != nullptr && handler->CurrentSprite()) {
        image->SetSprite(handler->CurrentSprite());
    }
}

void RemoveOtherPanel::OnConfirmClick() {
    if (_handler != nullptr) {
        _handler->RemoveItem();
    }
    if (_parent != nullptr) {
        _parent->SafeDismiss();
    }
}

void RemoveOtherPanel::OnNoClick() {
    if (_handler != nullptr) {
        _handler->ReturnItem();
    }
    if (_parent != nullptr) {
        _parent->SafeDismiss();
    }
}

}  // namespace kyv
