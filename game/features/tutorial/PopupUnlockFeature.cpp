/*
 * Fills the description and the headline from the feature's configuration before the popup shows.
 */
#include "game/features/tutorial/PopupUnlockFeature.h"

#include "engine/ui/Text.h"
#include "game/features/tutorial/TutorialModuleConfig.h"

namespace kyv {

void PopupUnlockFeature::BeforeShow(const std::any& data) {
    BaseUnlockPopup::BeforeShow(data);
    // The pointer form of any_cast yields null for empty or different data, where the reference
    // form would throw.
    const auto* config = std::any_cast<UnlockConfig>(&data);
    if (config == nullptr) {
        return;  // other data leaves the texts as they were
    }
    ShowDescription(config->description);
    if (eng::Text* text = txtUnlock.Get()) {
        text->SetText(Headline(config->featureName));
    }
}

}  // namespace kyv
