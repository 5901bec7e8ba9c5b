#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/TypeName.h"

namespace kyv {

// The instance look-up the component singletons share, mixed into each of them next to
// eng::Component; each singleton's Awake decides which instance is kept. Asked for when
// none is known, it takes any T of the scene, else makes an object "<class> Auto-Generated"
// with a T, whose Awake claims the role.
template <typename T>
class SingletonInstance {
  public:
    static bool HasInstance() { return instance.Get() != nullptr; }
    static T* TryGetInstance() { return instance.Get(); }
    static T& Instance(eng::Scene& scene) {
        if (T* known = instance.Get()) {
            return *known;
        }
        if (T* found = scene.FindObjectOfType<T>()) {
            instance = eng::WeakRef<T>(found);
            return *found;
        }
        eng::GameObject& object = scene.CreateGameObject(ClassTypeName<T>() + " Auto-Generated");
        return object.AddComponent<T>();
    }

  protected:
    static inline eng::WeakRef<T> instance;
};

}  // namespace kyv
