#include "game/services/RemoteAbTestController.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/config/Game.h"
#include "game/core/config/GameFields.h"
#include "game/core/config/RemoteConfigResource.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ILoadingPopupHost.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"

namespace KYV {
namespace {

// Entries that do not overwrite a Game field of the same name.
bool IsNotAGameFlag(std::string_view field) {
    return field == "abConfig" || field == "levelEnableShowFullAds" || field == "monetizeConfig";
}

}  // namespace

void RemoteAbTestController::LocateController() {
    Controllers::Add<RemoteAbTestController>(this);
}

bool RemoteAbTestController::IsActive() {
    return gameObject().activeSelf();
}

void RemoteAbTestController::BehaviourStart() {
    auto* ui = kyv::ModuleProvider::GetByRole<kyv::ILoadingPopupHost>();
    if (ui == nullptr) {
        return;
    }
    eng::WeakRef<RemoteAbTestController> self(this);
    ui->SetLoadingPopupOnHidden([self] {
        if (RemoteAbTestController* controller = self.Get()) {
            controller->OnLoadingPopupHidden();
        }
    });
}

void RemoteAbTestController::OnEventRaise(std::string_view gameEvent, const EventParam* param) {
    if (gameEvent != kyv::EventList::Service::REMOTE_CONFIG_LOADED || m_IsRemoteLoadDoneOrTimeout) {
        return;
    }
    m_IsRemoteLoadDoneOrTimeout = true;
    const bool* success = param != nullptr ? std::any_cast<bool>(&param->p0) : nullptr;
    m_IsRemoteLoaded = success != nullptr && *success;
    if (auto* ui = kyv::ModuleProvider::GetByRole<kyv::ILoadingPopupHost>()) {
        ui->DismissLoadingPopup();
    }
}

void RemoteAbTestController::OnLoadingPopupHidden() {
    m_IsRemoteLoadDoneOrTimeout = true;
    SetupFeature();
    EventController::RaiseEvent(kyv::EventList::Service::CLOSE_LOADING_SCREEN);
}

void RemoteAbTestController::SetupFeature() {
    auto* hub = Controllers::Get<ServicesController>();
    if (hub == nullptr || !hub->config || !hub->config->remoteConfigResource) {
        return;
    }
    const kyv::RemoteConfigResource& resource = *hub->config->remoteConfigResource;
    std::shared_ptr<kyv::Game> game = kyv::Pool::Get<kyv::Game>();
    for (const auto& field : kyv::RemoteConfigResource::Fields()) {
        const kyv::RemoteConfigData* entry = (resource.*field.member).get();
        if (entry == nullptr || IsNotAGameFlag(field.name)) {
            continue;
        }
        const kyv::GameFields::Field* target = kyv::GameFields::Find(field.name);
        if (target == nullptr) {
            continue;
        }
        if (std::holds_alternative<bool kyv::Game::*>(target->member)) {
            kyv::GameFields::Set(*game, field.name, entry->GetDefault<bool>());
        } else {
            // Numbers are read as whole numbers.
            kyv::GameFields::Set(*game, field.name, entry->GetDefault<int>());
        }
    }
}

}  // namespace KYV
