#include "game/core/templates/TestController.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"

namespace KYV {

void TestController::LocateController() {
    Controllers::Add<TestController>(this);
}

bool TestController::IsActive() {
    return gameObject().activeSelf();
}

void TestController::OnEventRaise(std::string_view gameEvent, const EventParam* /*param*/) {
    if (gameEvent == kyv::EventList::NONE) {
        eng::Log::Info("event none");
    }
}

void TestController::BehaviourUpdate(float /*deltaTime*/) {
    const bool pressed =
        reloadKeyDown ? reloadKeyDown() : eng::Input::GetKeyDown(eng::KeyCode::Space);
    if (pressed) {
        ReloadScene();
    }
}

void TestController::ReloadScene() {
    eng::Log::Info("Reload Scene");
    eng::Scene& current = scene();
    eng::TweenManager::Of(current).KillAll();
    std::function<void(eng::Scene&)> build = firstScene;
    // Reloading destroys this controller: defer it to the end of the frame.
    current.CallAtEndOfFrame([&current, build] { current.Reload(build); });
}

}  // namespace KYV
