/*
 * Holds an object's components and answers typed lookups over them, down through its children and
 * up through its parents. The object owns its components, with the transform put in first, while
 * the scene decides activity and runs the callbacks. Lookups match by dynamic_cast, so a base
 * class or an interface works as T, and they pass over components whose destruction was asked for.
 * The Component templates at the end forward to the owning object and stand here because they need
 * the complete GameObject type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;

// A scene object: a name, tag and layer, its own active flag, a transform and components.
// Objects are created and destroyed through the scene, which owns them.
class GameObject : public Object {
  public:
    // The transform must not be null. The object begins inactive in the hierarchy until the scene
    // refreshes it.
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; on an active object it wakes (and is enabled) at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // The reference is taken before ownership moves into Attach. On an active object Awake,
        // and OnEnable if enabled, have run by the time Attach returns.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T (or implementing interface T), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    template <typename T>
    T& GetOrAddComponent() {
        // Repeated calls give the same component, unless it was marked as destroyed in between;
        // then a new one is added beside it.
        if (T* existing = GetComponent<T>()) {
            return *existing;
        }
        return AddComponent<T>();
    }
    // Depth first from this object, in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // By default an inactive object cuts off its whole branch, not just itself.
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        // The walk begins at this object. An inactive object is skipped rather than ending the
        // walk.
        for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
            const GameObject& object = t->gameObject();
            if (!includeInactive && !object.activeInHierarchy()) {
                continue;
            }
            if (T* found = object.GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Includes the transform, and components marked as destroyed but not yet freed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // This object's components of type T, appended to `out`.
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match && !component->IsDestroyed()) {
                out.push_back(match);
            }
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        // One shared vector takes the whole subtree, so an object's components come before those
        // of its children.
        AppendComponents<T>(out);
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept as it is while an ancestor is off.
    bool activeSelf_ = true;
    // Cached by the scene from activeSelf_ and the parent's cached value. It starts false so that
    // the first refresh sees a change and activates the object.
    bool activeInHierarchy_ = false;
    // Set by DontDestroyOnLoad; Reload then spares this root and the tree below it.
    bool keepOnReload_ = false;
    // Not owning: the transform itself lives in components_.
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng
