#include "game/debug/diagnostics/DiagnosticRows.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/log/LogFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"
#include "game/debug/fps/ShowFPS.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"
#include "game/persistence/save/DataController.h"
#include "game/services/ServicesController.h"
#include "game/services/analytics/EventCountModule.h"

namespace kyv {
namespace {

std::string Typed(const CheatCodeParam& row) {
    return row.inputParams.empty() ? std::string() : row.inputParams[0].value;
}

void MarkDebugReset() {
    if (auto game = Pool::Get<Game>()) {
        game->isDebugReset = true;
    }
}

}  // namespace

void DiagnosticRows::Awake() {
    CheatCode* cheat = GetComponent<CheatCode>();
    if (cheat == nullptr) {
        cheat = ModuleController::cheatCode;
    }
    if (cheat != nullptr) {
        RegisterRows(*cheat);
    }
}

void DiagnosticRows::Start() {
    CheatCode* cheat = GetComponent<CheatCode>();
    KYV::ServicesController* hub = Hub();
    if (cheat == nullptr || hub == nullptr) {
        return;
    }
    cheat->AddCheatCodeButtonWithInput("Set Rev all ad",
                                       [this](CheatCodeParam& row) {
                                           const float revenue = ParseCheatFloat(Typed(row));
                                           if (KYV::ServicesController* services = Hub()) {
                                               services->SetRevAllAd(revenue);
                                           }
                                       },
                                       {InputParam{{}, CheatValueText(hub->GetRevAllAd())}});
}

void DiagnosticRows::RegisterRows(CheatCode& cheat) {
    KYV::ServicesController* hub = Hub();
    KYV::IDataService* prefs = hub != nullptr ? &hub->DataNormal() : nullptr;
    const auto stored = [prefs](const char* key, int fallback) {
        return prefs != nullptr ? prefs->GetInt(key, fallback) : fallback;
    };
    ShowFPS* fps = GetComponentInChildren<ShowFPS>(true);
    const eng::WeakRef<ShowFPS> fpsRef(fps);

    // 1: no in-game log viewer on this platform: the row only closes the menu.
    cheat.AddCheatCodeButton("Show Reporter", [&cheat](CheatCodeParam&) {
        cheat.SetCheatCodeState(ShowCheatCodeState::Hide);
    });
    cheat.AddCheatCodeButton("Show FPS", [fpsRef](CheatCodeParam& row) {
        ShowFPS* display = fpsRef.Get();
        if (display == nullptr) {
            return;
        }
        eng::GameObject& object = display->gameObject();
        object.SetActive(!object.activeSelf());
        row.buttonText = object.activeSelf() ? "Hide FPS" : "Show FPS";
    });
    cheat.AddCheatCodeButton("Toggle Debug Log", [this](CheatCodeParam& row) {
        const bool everything = eng::LogMinimumLevel() == eng::LogLevel::Warning;
        eng::SetLogMinimumLevel(everything ? eng::LogLevel::Info : eng::LogLevel::Warning);
        row.buttonText = std::string("Debug Log: ") + (everything ? "enabled" : "disabled");
        if (KYV::ServicesController* services = Hub()) {
            services->DataNormal().SetInt(ModuleController::LOG_ENABLED_KEY, everything ? 1 : 0);
        }
    });
    // The desktop has no analytics service with an installation token: the request cannot
    // succeed, so nothing is copied and nothing is reported.
    cheat.AddCheatCodeButton("Copy Installation token", nullptr);
    cheat.AddCheatCodeButtonWithInput(
        "Time Scale",
        [](CheatCodeParam& row) { eng::Time::SetTimeScale(ParseCheatFloat(Typed(row))); },
        {InputParam{{}, "2"}});
    cheat.AddCheatCodeButton("RESET Player Data!!!!!",
                             [this](CheatCodeParam&) { ResetPlayerData(); });
    // The desktop build hands no crash to an engine facility: a choice is logged and the game
    // goes on, so no saved data is put at risk.
    cheat.AddCheatCodeButtonWithDropdown(
        "Force Crash!!!!!",
        [](CheatCodeParam& row) {
            eng::Log::WarningF(
                "Force crash requested ({}): the desktop build does not end the process",
                row.dropdownParam.selected());
        },
        {"AccessViolation", "FatalError", "Abort", "PureVirtualFunction", "MonoAbort"}, 0);
    cheat.AddCheatCodeButtonWithDropdown(
        "Create Exception!!!!!",
        [](CheatCodeParam& row) {
            switch (static_cast<CheatCodeExceptionType>(row.dropdownParam.value)) {
                case CheatCodeExceptionType::Exception:
                    throw std::runtime_error("Cheat Code Exception");
                case CheatCodeExceptionType::OutOfRange:
                    throw std::out_of_range("Index was outside the bounds of the array.");
                case CheatCodeExceptionType::Null:
                    throw NullReferenceError();
            }
        },
        {"Exception", "OutOfRange", "Null"}, 0);
    cheat.AddCheatCodeButton("RESET Player Data but same AB test",
                             [this](CheatCodeParam&) { ResetPlayerDataWithoutChangeAb(); });
    const auto flagRow = [&](const char* format, const char* key) {
        cheat.AddCheatCodeButton(fmt::format(fmt::runtime(format), stored(key, 0)),
                                 [this, format, key](CheatCodeParam& row) {
                                     KYV::ServicesController* services = Hub();
                                     if (services == nullptr) {
                                         return;
                                     }
                                     const int value = 1 - services->DataNormal().GetInt(key, 0);
                                     row.buttonText = fmt::format(fmt::runtime(format), value);
                                     services->DataNormal().SetInt(key, value);
                                 });
    };
    flagRow("Mediation Verbose Log: {0}", MEDIATION_VERBOSE_LOGGING);
    for (const auto& [label, event] :
         {std::pair{"Set count inter ad", KYV::EventCountModule::SHOW_FULL_AD},
          std::pair{"Set count reward ad", KYV::EventCountModule::SHOW_REWARD_AD}}) {
        const std::string key = KYV::EventCountModule::GetSaveKey(event);
        cheat.AddCheatCodeButtonWithInput(label,
                                          [this, key](CheatCodeParam& row) {
                                              const int count = ParseCheatInt(Typed(row));
                                              if (KYV::ServicesController* services = Hub()) {
                                                  services->DataNormal().SetInt(key, count);
                                              }
                                          },
                                          {InputParam{{}, std::to_string(stored(key.c_str(), 0))}});
    }
    cheat.AddCheatCodeButtonWithInput("Set CMP Hashed Id",
                                      [this](CheatCodeParam& row) {
                                          if (KYV::ServicesController* services = Hub()) {
                                              services->DataNormal().SetString(CMP_DEVICE_HASHED_ID,
                                                                               Typed(row));
                                          }
                                      },
                                      {InputParam{{}, "test_id"}});
    // No advertisement mediation service runs on the desktop, so it has no debugger screen.
    cheat.AddCheatCodeButton("Mediation Debugger", nullptr);
    flagRow("Attribution Sandbox: {0}", ATTRIBUTION_SAND_BOX);
}

void DiagnosticRows::ResetPlayerData() {
    KYV::ServicesController* hub = Hub();
    if (hub == nullptr || !hub->DataNormal().DeleteAll()) {
        // Nothing was deleted: the game goes on rather than quit as if it were reset.
        eng::Log::Error("Player data not reset: the preference store cannot be emptied");
        return;
    }
    MarkDebugReset();
    hub->DataNormal().Save();
    eng::Log::Warning("Player data reset from the debug menu: the game quits");
    scene().RequestApplication(eng::Scene::AppRequest::Quit);
}

void DiagnosticRows::ResetPlayerDataWithoutChangeAb() {
    MarkDebugReset();
    if (KYV::ServicesController* hub = Hub()) {
        hub->DataSecure().SetString(KYV::DataController::PLAYER_DATA_KEY, "");
        hub->DataSecure().Save();
    }
    eng::Log::Warning("Player data reset from the debug menu (A/B tests kept): the game quits");
    scene().RequestApplication(eng::Scene::AppRequest::Quit);
}

}  // namespace kyv
