/*
 * Minimal controllers and a group that register themselves by their own type: the controllers in
 * Controllers, the group in Pool. Whether a controller is active follows its game object's own
 * flag, not its parents', and the "NONE" event is merely logged.
 */
#include "game/core/templates/EmptyController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"

namespace KYV {

void EmptyController::LocateController() {
    Controllers::Add<EmptyController>(this);
}

bool EmptyController::IsActive() {
    return gameObject().activeSelf();
}

void EmptyController::OnEventRaise(std::string_view gameEvent, const EventParam* /*param*/) {
    if (gameEvent == kyv::EventList::NONE) {
        eng::Log::Info("event none");
    }
}

void UIController::LocateController() {
    Controllers::Add<UIController>(this);
}

bool UIController::IsActive() {
    return gameObject().activeSelf();
}

void EmptyGroup::LocateGroup() {
    kyv::Pool::Set<EmptyGroup>(this);
}

}  // namespace KYV
