#include "game/features/tutorial/PopupUnlockFeature.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/tutorial/TutorialModuleConfig.h"

namespace kyv {

void PopupUnlockFeature::InitAwake() {
    BasePopupUI::InitAwake();
    if (eng::Button* button = btnContinue.Get()) {
        button->onClick().AddListener([self = eng::WeakRef<PopupUnlockFeature>(this)] {
            if (PopupUnlockFeature* popup = self.Get()) {
                popup->SafeDismiss();
            }
        });
    }
}

void PopupUnlockFeature::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    const auto* config = std::any_cast<UnlockConfig>(&data);
    if (config == nullptr) {
        return;  // other data leaves the texts as they were
    }
    if (eng::Text* text = txtDescription.Get()) {
        text->SetText(config->description);
    }
    if (eng::Text* text = txtUnlock.Get()) {
        text->SetText(Headline(config->featureName));
    }
}

}  // namespace kyv
