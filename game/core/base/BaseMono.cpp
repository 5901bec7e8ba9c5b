/*
 * Routes the engine's callbacks to the overridable steps, and drops bus registrations both in
 * OnDestroy and in the destructor, which covers a component that never woke.
 */
#include "game/core/base/BaseMono.h"

#include "engine/scene/GameObject.h"
#include "game/core/events/EventDispatcher.h"

namespace kyv {

void BaseMono::SetActive(bool state) {
    gameObject().SetActive(state);
}

void BaseMono::Awake() {
    InitAwake();
    AddListeners();
}

void BaseMono::Start() {
    InitStart();
}

BaseMono::~BaseMono() {
    EventDispatcher::RemoveListenersOf(this);
}

void BaseMono::OnDestroy() {
    RemoveListeners();
    EventDispatcher::RemoveListenersOf(this);
}

}  // namespace kyv
