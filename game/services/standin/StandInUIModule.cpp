/*
 * Creates one inactive popup object under the module at awake, then forwards the show, dismiss and
 * on-hidden calls to it through a weak reference, so each call copes with the popup being gone.
 */
#include "game/services/standin/StandInUIModule.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/Controllers.h"
#include "game/services/ServicesController.h"

namespace kyv {

void StandInUIModule::InitAwake() {
    eng::GameObject& object = scene().CreateGameObject("PopupLoading", &transform());
    object.SetActive(false);
    popup_ = eng::WeakRef<StandInPopupLoading>(&object.AddComponent<StandInPopupLoading>());
}

void StandInUIModule::ShowLoadingPopup() {
    // Without a services controller or its config the time-out counts as 0 and the popup fills for
    // 0.3 s; a time-out of 5 gives 5.3 s.
    float timeout = 0.0f;
    if (auto* hub = KYV::Controllers::Get<KYV::ServicesController>(); hub && hub->config) {
        timeout = static_cast<float>(hub->config->remoteConfigTimeout);
    }
    if (StandInPopupLoading* popup = popup_.Get()) {
        popup->Show(timeout + kFillExtraSeconds);
    }
}

void StandInUIModule::DismissLoadingPopup() {
    if (StandInPopupLoading* popup = popup_.Get()) {
        popup->Dismiss();
    }
}

bool StandInUIModule::SetLoadingPopupOnHidden(std::function<void()> onHidden) {
    StandInPopupLoading* popup = popup_.Get();
    if (popup == nullptr) {
        // False tells the caller that its callback was not stored.
        return false;
    }
    popup->hideAction = std::move(onHidden);
    return true;
}

}  // namespace kyv
