/*
 * Fills the support-services role: mail requests are kept in a list, and privacy requests are
 * counted and, if the configured address passes the check, opened. FindSupportServices resolves
 * the role for callers such as the settings popup, and AddSupportServices creates the object that
 * carries the component.
 */
#include "game/ui/popups/settings/standin/StandInSupportServices.h"

#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/Controllers.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/PrivacyAddress.h"
#include "game/ui/popups/settings/SupportServicesSetup.h"

namespace KYV {

ISupportServices* FindSupportServices() {
    return Controllers::FindByRole<ISupportServices>();
}

void StandInSupportServices::LocateController() {
    Controllers::Add<StandInSupportServices>(this);
}

void StandInSupportServices::SendEmail(const std::string& email, const std::string& content) {
    mails_.push_back({email, content});
    eng::Log::Info("support mail requested");
}

void StandInSupportServices::OpenPrivacyPolicyURL() {
    // Counted before the checks, so the count can exceed the number of opened addresses.
    ++privacyRequests_;
    auto* hub = Controllers::Get<ServicesController>();
    // A missing controller or configuration gives an empty address, which ends the call below
    // without a warning.
    const std::string address = hub && hub->config ? hub->config->privacyPolicyUrl : "";
    if (address.empty()) {
        return;
    }
    if (!IsOpenablePrivacyAddress(address)) {
        eng::Log::Warning("privacy address is not an https address; not opened");
        return;
    }
    // Recorded before the opener runs, whose result is not looked at.
    opened_.push_back(address);
    if (openUrl) {
        openUrl(address);
    } else {
        eng::OpenUrl(address);
    }
}

}  // namespace KYV

namespace KYV {

void AddSupportServices(eng::Scene& scene, eng::GameObject& host) {
    eng::GameObject& object = scene.CreateGameObject("SupportServices", &host.transform());
    object.AddComponent<StandInSupportServices>();
}

}  // namespace KYV
