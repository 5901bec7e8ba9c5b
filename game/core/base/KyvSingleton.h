#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/TypeName.h"

namespace kyv {

// A component singleton: the instance is the last one woken; asked for when none is
// known, it takes any T of the scene or makes an object "<class> Auto-Generated" with one.
// T derives from Singleton<T>.
template <typename T>
class Singleton : public eng::Component {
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
        T& made = object.AddComponent<T>();
        instance = eng::WeakRef<T>(&made);
        return made;
    }

  protected:
    void Awake() override { instance = eng::WeakRef<T>(static_cast<T*>(this)); }

    static inline eng::WeakRef<T> instance;
};

}  // namespace kyv
