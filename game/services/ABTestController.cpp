#include "game/services/ABTestController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/config/GamePresetConfig.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"

namespace KYV {

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

bool ABTestController::IsActive() {
    return gameObject().activeSelf();
}

void ABTestController::BehaviourStart() {
    ApplyAbTest();
}

void ABTestController::ApplyAbTest() {
    // The day counters every analytics event carries are brought up to date first.
    if (ServicesController* hub = Controllers::Get<ServicesController>()) {
        hub->Retention().UpdateTimeNow();
    }
    auto game = std::make_shared<kyv::Game>();
    kyv::Pool::Set<kyv::Game>(game);
    try {
        kyv::ConfigProvider::Get<kyv::GamePresetConfig>()->PresetAllAbTest(*game);
    } catch (const kyv::ConfigNotFoundError& error) {
        // Without presets the flags keep the values of a new Game.
        eng::Log::Error(error.what());
    }
    game->abVersion = 0;
    EventController::RaiseEvent(kyv::EventList::GamePlay::APPLY_AB_TEST);
}

}  // namespace KYV
