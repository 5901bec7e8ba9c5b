/*
 * Ties components to their object and hands activity and registration changes to the scene, which
 * runs the callbacks.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : scene_(&scene), name_(std::move(name)), transform_(transform.get()) {
    // The transform bypasses Attach, so its owner is set here, and it counts as awoken because the
    // scene skips transforms when waking.
    transform->gameObject_ = this;
    transform->awoken_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->RefreshActiveInHierarchy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    // Stored before registering, since registering may run Awake, which can already look
    // components up.
    components_.push_back(std::move(component));
    scene_->RegisterComponent(ref);
}

}  // namespace eng
