/*
 * Connects the continue button to a virtual click handler and fills the description text.
 */
#include "game/features/tutorial/BaseUnlockPopup.h"

#include "engine/ui/ClickBinding.h"
#include "engine/ui/Text.h"

namespace kyv {

void BaseUnlockPopup::InitAwake() {
    BasePopupUI::InitAwake();
    // OnClickContinue is virtual, so a tap runs the override of the popup's own class.
    eng::BindClick(btnContinue.Get(), *this, &BaseUnlockPopup::OnClickContinue);
}

void BaseUnlockPopup::OnClickContinue() {
    SafeDismiss();
}

void BaseUnlockPopup::ShowDescription(const std::string& description) {
    if (eng::Text* text = txtDescription.Get()) {
        text->SetText(description);
    }
}

}  // namespace kyv
