/*
 * Polls a reload key each update and, when it goes down, stops the scene's tweens and queues a
 * reload for the end of the frame. The queued work has two forms: a plain reload, or a full
 * restart when a state reset is supplied. Registration, the active check and the "NONE" answer
 * serve the controller layer.
 */
#include "game/core/templates/TestController.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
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
    // The queued lambda owns copies of both functions, because this controller may be gone before
    // the reload has finished with them.
    std::function<void(eng::Scene&)> build = firstScene;
    std::function<void()> reset = resetProcessState;
    // Reloading destroys this controller: defer it to the end of the frame.
    current.CallAtEndOfFrame([&current, build, reset] {
        if (!reset) {
            current.Reload(build);
            return;
        }
        // Kept objects would stay registered nowhere once the state is reset: they go too.
        for (eng::Transform* root : current.RootTransforms()) {
            current.Destroy(root->gameObject());
        }
        // The reset runs inside the build step, ahead of the first scene's builder, so that the
        // new objects start from fresh state.
        current.Reload([build, reset](eng::Scene& scene) {
            reset();
            if (build) {
                build(scene);
            }
        });
    });
}

}  // namespace KYV
