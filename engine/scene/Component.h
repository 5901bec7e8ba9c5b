#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
template <typename T>
class Task;
class CoroutineHandle;

// A behaviour attached to a scene object. The scene calls the life-cycle hooks:
// Awake once when the object is first active in the hierarchy (at once when the
// component is added to an active object); OnEnable/OnDisable as the component becomes
// active and enabled or stops being so; Start once before the first Update; Update,
// LateUpdate and FixedUpdate while active and enabled; OnDestroy at the end of the frame
// in which destruction was asked for, only if Awake ran.
class Component : public Object {
  public:
    // Roles a system looks for on every object in every frame (the UI walk, the rectangle
    // layout): the component marks its role as it is made, so the walk reads a flag instead
    // of testing each component's type.
    enum Role : std::uint8_t {
        kRoleNone = 0,
        kRoleUiGraphic = 1u << 0,
        kRoleUiCanvasGroup = 1u << 1,
        kRoleUiCanvas = 1u << 2,
        kRoleUiMask = 1u << 3,
        kRoleUiRectMask = 1u << 4,
        kRoleRectTransform = 1u << 5,
    };

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool HasRole(Role role) const { return (roles_ & role) != 0; }
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Coroutines run in the update phase and stop when this component is destroyed, and
    // when its object is deactivated unless `survivesDeactivation` is set.
    CoroutineHandle StartCoroutine(Task<void> task, bool survivesDeactivation = false);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

  protected:
    Component() = default;
    explicit Component(Role role) : roles_(role) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    std::uint8_t roles_ = kRoleNone;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable ran and OnDisable has not since.
    bool enableNotified_ = false;
    // Index in the scene's list of components that take frame callbacks.
    std::size_t behaviourSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace eng
