/*
 * Switches game objects on or off; the component overload switches the whole object that the
 * component sits on, not the component alone.
 */
#include "game/core/base/KyvBaseBehaviour.h"

#include "engine/scene/GameObject.h"

namespace KYV {

void KyvBaseBehaviour::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void KyvBaseBehaviour::SetActive(eng::GameObject* object, bool isActive) {
    if (object != nullptr) {
        object->SetActive(isActive);
    }
}

void KyvBaseBehaviour::SetActive(eng::Component* component, bool isActive) {
    if (component != nullptr) {
        component->gameObject().SetActive(isActive);
    }
}

}  // namespace KYV
