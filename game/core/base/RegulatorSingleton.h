#pragma once

#include "engine/app/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/TypeName.h"

namespace kyv {

// A component singleton where the newest instance wins: each one woken destroys every
// older instance (by game time of waking) and is kept across scene loads. T derives from
// RegulatorSingleton<T>.
template <typename T>
class RegulatorSingleton : public eng::Component {
  public:
    // Game time, in seconds, at which this instance woke.
    double InitializationTime = 0.0;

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
        InitializationTime = eng::Time::time();
        scene().DontDestroyOnLoad(gameObject());
        for (T* other : scene().template FindObjectsOfType<T>()) {
            if (other != this && other->InitializationTime < InitializationTime) {
                scene().Destroy(other->gameObject());
            }
        }
        if (instance.Get() == nullptr) {
            instance = eng::WeakRef<T>(static_cast<T*>(this));
        }
    }

    static inline eng::WeakRef<T> instance;
};

}  // namespace kyv
