#include "game/core/base/BaseMono.h"

#include "engine/scene/GameObject.h"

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

void BaseMono::OnDestroy() {
    RemoveListeners();
}

}  // namespace kyv
