/*
 * Claims the shared instance on waking, then publishes the registry and applies the start-up
 * settings. Destruction clears the claim only for the object that holds it.
 */
#include "game/debug/rows/ModuleController.h"

#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/LogFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/debug/rows/CheatCode.h"
#include "game/persistence/services/IDataService.h"

namespace kyv {

ModuleController* ModuleController::instance = nullptr;
kyv_modules::NotificationBehaviour* ModuleController::notificationBehaviour = nullptr;
CheatCode* ModuleController::cheatCode = nullptr;
SheetToCsv* ModuleController::sheetToCsv = nullptr;

void ModuleController::InitConstParam(KYV::IDataService* preferences) {
    eng::Time::SetTargetFrameRate(60);
    // A development build decides this without reading the store; otherwise a null store or a
    // missing key means warnings and up.
    const bool everything =
        eng::ApplicationInfo::IsDevelopmentBuild() ||
        (preferences != nullptr && preferences->GetInt(LOG_ENABLED_KEY, 0) == 1);
    eng::SetLogMinimumLevel(everything ? eng::LogLevel::Info : eng::LogLevel::Warning);
}

void ModuleController::Awake() {
    // A duplicate leaves before it touches the registry pointer or the settings.
    if (instance != nullptr && instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    scene().DontDestroyOnLoad(gameObject());
    cheatCode = GetComponentInChildren<CheatCode>(true);
    InitConstParam(preferences);
}

void ModuleController::OnDestroy() {
    // A destroyed duplicate also arrives here and must not clear the first object's pointers.
    if (instance == this) {
        instance = nullptr;
        cheatCode = nullptr;
    }
}

}  // namespace kyv
