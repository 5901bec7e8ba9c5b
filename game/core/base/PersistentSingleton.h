#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/TypeName.h"

namespace kyv {

// A component singleton kept across scene loads: the first instance woken stays, a later
// one destroys its own object. T derives from PersistentSingleton<T>.
template <typename T>
class PersistentSingleton : public eng::Component {
  public:
    bool AutoUnparentOnAwake = true;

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
    void Awake() override {
        if (AutoUnparentOnAwake) {
            transform().MoveToRoot();
        }
        T* known = instance.Get();
        if (known == nullptr) {
            instance = eng::WeakRef<T>(static_cast<T*>(this));
            scene().DontDestroyOnLoad(gameObject());
        } else if (known != this) {
            scene().Destroy(gameObject());
        }
    }

    static inline eng::WeakRef<T> instance;
};

}  // namespace kyv
