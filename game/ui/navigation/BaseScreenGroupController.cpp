/*
 * Brings one interface layer up and down. Init has to run first, because it sets up the canvas and
 * resolves the popup controller it hands back to the caller. Show then activates the object before
 * its main screen and empties the popup stack, while Dismiss works in the opposite order.
 */
#include "game/ui/navigation/BaseScreenGroupController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/screens/BaseScreenUI.h"

namespace kyv {

void BaseScreenGroupController::Init(UIModule* uiModule, BasePopupController*& popupControllerOut) {
    uiModule_ = uiModule;
    InitCanvas();
    InitPopupController(popupControllerOut);
}

eng::Canvas* BaseScreenGroupController::canvas() const {
    return canvas_.Get();
}

void BaseScreenGroupController::InitCanvas() {
    eng::Canvas& own = gameObject().GetOrAddComponent<eng::Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingOrder(static_cast<int>(groupType));
    canvas_ = eng::WeakRef<eng::Canvas>(&own);
}

void BaseScreenGroupController::InitPopupController(BasePopupController*& result) {
    // A reference that is already set wins over the search on this object; with neither, the
    // caller receives null.
    if (popupController.Get() == nullptr) {
        popupController = eng::WeakRef<BasePopupController>(GetComponent<BasePopupController>());
    }
    result = popupController.Get();
    if (result != nullptr) {
        result->Init();
    }
}

bool BaseScreenGroupController::IsMainScreenOfType(std::type_index type) const {
    BaseScreenUI* screen = mainScreen.Get();
    // Compares the screen's runtime class exactly, so asking for a base class of it gives false.
    return screen != nullptr && std::type_index(typeid(*screen)) == type;
}

void BaseScreenGroupController::Show(bool isAnimate, const std::any& data) {
    gameObject().SetActive(true);
    if (BaseScreenUI* screen = mainScreen.Get()) {
        screen->Show(isAnimate, data);
    }
    if (BasePopupController* popups = popupController.Get()) {
        popups->DismissAll(isAnimate);
    }
}

void BaseScreenGroupController::Dismiss(bool isAnimate) {
    if (BaseScreenUI* screen = mainScreen.Get()) {
        screen->Dismiss(isAnimate, {});
    }
    // Switched off last, so the screen's own Dismiss still runs on an active object.
    gameObject().SetActive(false);
}

}  // namespace kyv
