/*
 * Gives a component access to its owner and the scene, and turns changes of the enabled flag into
 * scene notifications.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake or on an inactive object only the flag changes; the scene reads it when the
    // object is activated.
    if (gameObject_ != nullptr && gameObject_->activeInHierarchy() && awoken_ && !IsDestroyed()) {
        scene().NotifyEnabled(*this, enabled);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !IsDestroyed();
}

}  // namespace eng
