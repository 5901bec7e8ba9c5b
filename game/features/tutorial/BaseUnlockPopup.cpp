#include "game/features/tutorial/BaseUnlockPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kyv {

void BaseUnlockPopup::InitAwake() {
    BasePopupUI::InitAwake();
    if (eng::Button* button = btnContinue.Get()) {
        button->onClick().AddListener([self = eng::WeakRef<BaseUnlockPopup>(this)] {
            if (BaseUnlockPopup* popup = self.Get()) {
                popup->OnClickContinue();
            }
        });
    }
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
