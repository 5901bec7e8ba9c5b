/*
 * Runs the popup's side of a redemption: it reads the typed code, locks the confirm button, hands
 * the code to the gift-code controller and reacts to one of two callbacks. Success closes the
 * popup and the in-game settings; failure unlocks the button and shows the message.
 */
#include "game/online/giftcode/PopupGiftcode.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/online/giftcode/GiftCodeController.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"

namespace kyv {

void PopupGiftcode::InitStart() {
    BasePopupUI::InitStart();
    SetBtnListener(confirmBtn.Get(), [this] { OnClickConfirm(); });
}

void PopupGiftcode::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // A successful redemption closes the popup with the button still disabled, so each new showing
    // has to enable it again.
    SetConfirmEnabled(true);
    if (eng::InputField* field = inputField.Get()) {
        field->SetText("");
        field->ActivateInputField();
    }
}

void PopupGiftcode::OnClickConfirm() {
    eng::InputField* field = inputField.Get();
    auto* controller = Pool::Get<KYV::GiftCodeController>();
    if (field == nullptr || controller == nullptr) {
        ShowInvalid();
        return;
    }
    // Must come before the call: without a services hub the controller runs the failure callback
    // at once, and disabling afterwards would undo its re-enabling and leave the button locked.
    SetConfirmEnabled(false);
    // The reply may come after the popup is gone, so both callbacks check a weak reference first.
    eng::WeakRef<PopupGiftcode> self(this);
    controller->UseGiftCodeWrapper(
        field->text(),
        [self] {
            PopupGiftcode* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            if (eng::InputField* input = popup->inputField.Get()) {
                input->SetText("");
            }
            if (auto* ui = ModuleProvider::Get<UIModule>()) {
                ui->DismissPopup<PopupSettingsIngame>(true, ScreenGroupTypes::Base);
                ui->DismissPopup<PopupGiftcode>(true, ScreenGroupTypes::Base);
            }
        },
        [self] {
            if (PopupGiftcode* popup = self.Get()) {
                popup->SetConfirmEnabled(true);
                popup->ShowInvalid();
            }
        });
}

void PopupGiftcode::SetConfirmEnabled(bool enabled) {
    if (eng::Button* confirm = confirmBtn.Get()) {
        confirm->SetInteractable(enabled);
    }
}

void PopupGiftcode::ShowInvalid() {
    if (auto* flyText = ModuleProvider::Get<FlyTextController>()) {
        flyText->ShowFlyText({kInvalidText, &transform()});
    }
}

}  // namespace kyv
