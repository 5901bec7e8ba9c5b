/*
 * Turns the loader's popup requests into calls on the UI module. Showing and dismissing go through
 * the module by popup type, while changing the loading text and closing the no-internet popup act
 * on the popup instance found in its layer. The module is looked up anew for every request and may
 * be missing, in which case the popup requests do nothing.
 */
#include "game/content/popups/ContentPopupsUI.h"

#include "engine/ui/Button.h"
#include "game/content/popups/PopupLoadingContent.h"
#include "game/content/popups/PopupNewContent.h"
#include "game/content/popups/PopupNoInternet.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"

namespace kyv {
namespace {

// The popup of type T in the Base group's layers, or nullptr.
template <typename T>
T* HeldPopup(UIModule& ui) {
    // The layer is found by popup type first and then asked for its instance. Callers must test
    // the result for null.
    BasePopupController* layer =
        ui.TryGetPopupControllerContains(typeid(T), ScreenGroupTypes::Base);
    return layer != nullptr ? layer->GetPopup<T>() : nullptr;
}

}  // namespace

void ContentPopupsUI::InitAwake() {
    BaseMono::InitAwake();
    // Registered only after the base has done its own awake step, since other code can call in
    // from this point on.
    Pool::Set(this);
}

UIModule* ContentPopupsUI::Ui() {
    return ModuleProvider::Get<UIModule>();
}

void ContentPopupsUI::ShowLoadingContent() {
    if (UIModule* ui = Ui()) {
        ui->ShowPopup<PopupLoadingContent>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
}

void ContentPopupsUI::SetLoadingContentText(const std::string& text) {
    if (UIModule* ui = Ui()) {
        // This only writes to a popup that a layer already holds; it does not bring one up.
        if (auto* popup = HeldPopup<PopupLoadingContent>(*ui)) {
            popup->SetLoadingTxt(text);
        }
    }
}

void ContentPopupsUI::DismissLoadingContent() {
    if (UIModule* ui = Ui()) {
        ui->DismissPopup<PopupLoadingContent>(false, ScreenGroupTypes::Base);
    }
}

void ContentPopupsUI::ShowNoInternet() {
    if (UIModule* ui = Ui()) {
        ui->ShowPopup<PopupNoInternet>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
}

void ContentPopupsUI::CloseNoInternet() {
    if (UIModule* ui = Ui()) {
        if (auto* popup = HeldPopup<PopupNoInternet>(*ui)) {
            popup->Close();
        }
    }
}

void ContentPopupsUI::ShowNewContent() {
    if (UIModule* ui = Ui()) {
        ui->ShowPopup<PopupNewContent>(false, ShowActions::PauseCurrent, {},
                                       ScreenGroupTypes::Base);
    }
}

void ContentPopupsUI::ShowFlyText(const std::string& text, const std::string& parent) {
    auto* flyText = ModuleProvider::Get<FlyTextController>();
    UIModule* ui = Ui();
    if (flyText == nullptr) {
        return;
    }
    // A missing UI module or an empty name search only costs the position: the text is still
    // shown, with a null transform. The name has to match the one given when the popup was built,
    // such as "PopupDownloadContent".
    eng::Transform* over = ui != nullptr ? uiparts::FindByName(ui->transform(), parent) : nullptr;
    flyText->ShowFlyText({text, over});
}

}  // namespace kyv
