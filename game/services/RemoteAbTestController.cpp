/*
 * Turns the closing of the boot loading popup into the moment when remote values take effect. The
 * load event stores its result and dismisses the popup; the popup's hide action then reports the
 * A/B variant, copies remote flags into Game and raises the event that closes the loading screen.
 * Stores, configuration and analytics are reached through the ServicesController hub, and without
 * it both middle steps return without effect.
 */
#include "game/services/RemoteAbTestController.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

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
#include "game/services/ab_tests/VariantName.h"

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
    // The popup host keeps this action, so it holds a weak reference and does nothing once the
    // controller is gone.
    eng::WeakRef<RemoteAbTestController> self(this);
    ui->SetLoadingPopupOnHidden([self] {
        if (RemoteAbTestController* controller = self.Get()) {
            controller->OnLoadingPopupHidden();
        }
    });
}

void RemoteAbTestController::OnEventRaise(std::string_view gameEvent, const EventParam* param) {
    // The first load event wins. If the popup closed first, OnLoadingPopupHidden has set the flag,
    // so a late answer cannot change a result already applied.
    if (gameEvent != kyv::EventList::Service::REMOTE_CONFIG_LOADED || m_IsRemoteLoadDoneOrTimeout) {
        return;
    }
    m_IsRemoteLoadDoneOrTimeout = true;
    // The pointer form of any_cast gives null when p0 holds no bool, so a missing or odd parameter
    // counts as a failed load.
    const bool* success = param != nullptr ? std::any_cast<bool>(&param->p0) : nullptr;
    m_IsRemoteLoaded = success != nullptr && *success;
    if (auto* ui = kyv::ModuleProvider::GetByRole<kyv::ILoadingPopupHost>()) {
        ui->DismissLoadingPopup();
    }
}

// Without a load event m_IsRemoteLoaded is still false, so the variant step treats the record as
// not fetched. Game is filled before the event is raised, so its listeners find the new values.
void RemoteAbTestController::OnLoadingPopupHidden() {
    const bool success = m_IsRemoteLoaded;
    m_IsRemoteLoadDoneOrTimeout = true;
    // Whatever the record holds, the loading close is announced.
    ProcessAbVersionEvent(success);
    SetupFeature();
    EventController::RaiseEvent(kyv::EventList::Service::CLOSE_LOADING_SCREEN);
}

// Parsing without exceptions marks bad text as discarded. A field that is missing or of the wrong
// kind keeps its default: {"version":"AB_20220414_v2","isOverride":1} gives isOverride false.
std::optional<RemoteAbConfig> RemoteAbConfig::Parse(const std::string& text) {
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    RemoteAbConfig config;
    if (auto version = value.find("version"); version != value.end() && version->is_string()) {
        config.version = version->get<std::string>();
    }
    if (auto override = value.find("isOverride");
        override != value.end() && override->is_boolean()) {
        config.isOverride = override->get<bool>();
    }
    // A variant name has three parts: "AB", the date and "v" with the number.
    if (!ParseVariantName(config.version).HasAllParts()) {
        return std::nullopt;
    }
    return config;
}

// Splits players into cases. A new install records the variant, and reports it only after a
// successful fetch. An existing player whose fetch failed, or who already has the variant, is left
// alone. Other existing players move to it only when the record says isOverride and the variant
// belongs to a different test than the last saved one.
void RemoteAbTestController::ProcessAbVersionEvent(bool isSuccess) {
    auto* hub = Controllers::Get<ServicesController>();
    if (hub == nullptr || !hub->config || !hub->config->remoteConfigResource ||
        !hub->config->remoteConfigResource->abConfig) {
        return;
    }
    const kyv::RemoteConfigData& record = *hub->config->remoteConfigResource->abConfig;
    IDataService& remote = hub->DataRemote();
    std::string raw = remote.GetString(record.keyName, record.defaultValue);
    std::optional<RemoteAbConfig> parsed = RemoteAbConfig::Parse(raw);
    if (!parsed) {
        // A record that is not a JSON object or a version of too few parts: the in-app
        // default stands in for it.
        eng::Log::Error("Remote Ab config is not valid, the default is used: " + raw);
        raw = record.defaultValue;
        parsed = RemoteAbConfig::Parse(raw);
        if (!parsed) {
            eng::Log::Error("Remote Ab config default is not valid");
            return;
        }
    }
    const std::string version = parsed->version;
    m_IsOverrideAb = parsed->isOverride;
    ServiceData& data = hub->GetServiceData();
    if (!data.listSavedAbVersion) {
        data.listSavedAbVersion.emplace();
    }
    std::vector<std::string>& list = *data.listSavedAbVersion;
    std::string saved;
    for (const std::string& name : list) {
        saved += name + "\n";
    }
    eng::Log::Warning("[ABRCT]" + saved);
    eng::Log::Warning("Remote Ab Version: " + version);
    // Parse has accepted this version, so it has all three parts and the indexing below stays in
    // range.
    const std::vector<std::string> parts = ParseVariantName(version).parts;
    IDataService& local = hub->DataNormal();
    const std::string processing = "Processing Ab Version Event";
    if (hub->IsNewInstall()) {
        list.push_back(version);
        if (isSuccess) {
            const int value = ServicesController::GetAbVersionValue(version);
            eng::Log::WarningF("AbTest event value:{}", value);
            AnalyticParams params;
            params["version"] = version;
            hub->PushEvent("AB_" + parts[1], static_cast<float>(value), &params);
            hub->SetUserProperty("AB_Version", version);
            m_IsOverrideAb = true;
        }
        eng::Log::Warning(processing + " Result: NEW_USER");
    } else {
        if (!isSuccess) {
            return;
        }
        if (std::find(list.begin(), list.end(), version) != list.end()) {
            eng::Log::Warning(processing + " Result: OLD USER");
            return;
        }
        // An existing player without a saved variant is flagged, and the in-app default becomes
        // the variant to compare with. This happens even when the record does not override.
        if (list.empty()) {
            local.SetBool(OLD_USER_NO_REMOTE, true);
            local.Save();
            if (std::optional<RemoteAbConfig> fallback =
                    RemoteAbConfig::Parse(record.defaultValue)) {
                list.push_back(fallback->version);
            }
        }
        if (!m_IsOverrideAb) {
            return;
        }
        // Cutting the last character compares tests without their variant digit: AB_20220414_v1
        // and AB_20220414_v2 both leave AB_20220414_v, so the player keeps the old variant. A
        // record dated 20220501 goes on to the override. last is empty when the default could not
        // be parsed.
        const std::string last = list.empty() ? std::string() : list.back();
        const std::string lastStem = last.empty() ? last : last.substr(0, last.size() - 1);
        const std::string remoteStem = version.substr(0, version.size() - 1);
        eng::Log::Warning("Last AB:" + last + "," + lastStem);
        eng::Log::Warning("AB Remote:" + version + "," + remoteStem);
        if (lastStem == remoteStem) {
            eng::Log::Warning(processing + " Result: AB failed user");
            return;
        }
        local.SetBool(OLD_USER_NO_REMOTE, false);
        local.Save();
        list.push_back(version);
        const std::string newName =
            fmt::format("{}_{}_v{}", parts[0], parts[1], parts[2].empty() ? ' ' : parts[2].back());
        std::string recent;
        // Joins at most the last three names, the new one included: with five saved, i starts at
        // 2. The size test keeps the unsigned subtraction from wrapping on shorter lists.
        for (std::size_t i = list.size() > 3 ? list.size() - 3 : 0; i < list.size(); ++i) {
            recent += (recent.empty() ? "" : ",") + list[i];
        }
        AnalyticParams params;
        params["new_version"] = newName;
        params["old_version"] = last;
        params["list_version"] = recent;
        hub->PushEvent("Override_AB_" + parts[1], 1.0f, &params);
        eng::Log::Warning(processing + " Result: OVERRIDE_USER");
    }
    // Reached by new installs, even after a failed fetch, and by moved players. The other outcomes
    // have returned above and leave the stored record as it was.
    remote.SetString(record.keyName, raw);
    remote.Save();
}

// Finds the Game field by field.name but asks for the remote value by entry->keyName, so the two
// names may differ. Without a remote module the flags get their in-app defaults.
void RemoteAbTestController::SetupFeature() {
    auto* hub = Controllers::Get<ServicesController>();
    if (hub == nullptr || !hub->config || !hub->config->remoteConfigResource) {
        return;
    }
    const kyv::RemoteConfigResource& resource = *hub->config->remoteConfigResource;
    std::shared_ptr<kyv::Game> game = kyv::Pool::Get<kyv::Game>();
    RemoteConfigModule* remote = hub->RemoteConfig();
    for (const auto& field : kyv::RemoteConfigResource::Fields()) {
        const kyv::RemoteConfigData* entry = (resource.*field.member).get();
        if (entry == nullptr || IsNotAGameFlag(field.name)) {
            continue;
        }
        const kyv::GameFields::Field* target = kyv::GameFields::Find(field.name);
        if (target == nullptr) {
            continue;
        }
        // Fetched in this run, else cached by an earlier one, else the in-app default.
        if (std::holds_alternative<bool kyv::Game::*>(target->member)) {
            const bool fallback = entry->GetDefault<bool>();
            kyv::GameFields::Set(*game, field.name,
                                 remote ? remote->GetBool(entry->keyName, fallback) : fallback);
        } else {
            // Numbers are read as whole numbers.
            const int fallback = entry->GetDefault<int>();
            kyv::GameFields::Set(*game, field.name,
                                 remote ? remote->GetInt(entry->keyName, fallback) : fallback);
        }
    }
}

}  // namespace KYV
