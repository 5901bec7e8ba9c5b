/*
 * Leads the player from the announcement of a helper to a tap on its button. BeforeShow keeps the
 * helper's data; OnClickContinue closes the popup, finds the matching button, gives it a click
 * handler and highlights it. The tap then runs CompleteHelper, which removes the highlight and
 * records the tutorial as completed.
 */
#include "game/features/tutorial/PopupUnlockHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/popups/BaseButtonHelper.h"
#include "game/features/tutorial/HighLightCanvas.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

HighLightCanvas* PopupUnlockHelper::HighlightCanvas() {
    return Pool::Get<HighLightCanvas>();
}

void PopupUnlockHelper::BeforeShow(const std::any& data) {
    BaseUnlockPopup::BeforeShow(data);
    const auto* helper = std::any_cast<HelperConfigData>(&data);
    if (helper == nullptr) {
        return;  // other data leaves the popup as it was
    }
    // A copy is kept because CompleteHelper needs the helper's type at a later tap, long after
    // this call has returned.
    _helperConfigData = *helper;
    ShowDescription(helper->helperDescription);
}

BaseButtonHelper* PopupUnlockHelper::FindHelperButton(HelperTypes type) const {
    UIModule* ui = UI();
    ScreenInGame* screen = ui != nullptr ? ui->GetScreen<ScreenInGame>() : nullptr;
    if (screen == nullptr) {
        return nullptr;
    }
    for (BaseButtonHelper* button : screen->GetComponentsInChildren<BaseButtonHelper>(true)) {
        if (button->HelperType() == type) {
            return button;
        }
    }
    return nullptr;
}

void PopupUnlockHelper::OnClickContinue() {
    SafeDismiss();
    if (!_helperConfigData) {
        return;
    }
    BaseButtonHelper* button = FindHelperButton(_helperConfigData->helperType);
    HighLightCanvas* overlay = HighlightCanvas();
    if (button == nullptr) {
        return;  // no button to lift: the tutorial stays pending
    }
    // The handler stays on the button after the popup has closed, so it holds the popup weakly:
    // once the popup object is gone, a tap does nothing here.
    button->OnClick = [self = eng::WeakRef<PopupUnlockHelper>(this)] {
        if (PopupUnlockHelper* popup = self.Get()) {
            popup->CompleteHelper();
        }
    };
    auto* rect = dynamic_cast<eng::RectTransform*>(&button->transform());
    if (overlay != nullptr && rect != nullptr) {
        overlay->HighLightUI(*rect, true, true);
    }
}

void PopupUnlockHelper::CompleteHelper() {
    // The highlight goes first and without regard to the stored data, so the dark is lifted even
    // when there is nothing to record.
    if (HighLightCanvas* overlay = HighlightCanvas()) {
        overlay->RemoveCurrentHighlight();
    }
    if (!_helperConfigData) {
        return;
    }
    if (auto* helpers = ModuleProvider::Get<HelperModule>()) {
        helpers->Save()->SetCompletedTutorial(_helperConfigData->helperType);
    }
}

}  // namespace kyv
