#pragma once

#include "engine/app/Time.h"
#include "engine/scene/Component.h"
#include "game/core/base/SingletonInstance.h"

namespace kyv {

// A component singleton where the newest instance wins: each one woken destroys every
// older instance (by game time of waking) and is kept across scene loads. T derives from
// RegulatorSingleton<T>.
template <typename T>
class RegulatorSingleton : public eng::Component, public SingletonInstance<T> {
  public:
    // Game time, in seconds, at which this instance woke.
    double InitializationTime = 0.0;

  protected:
    using SingletonInstance<T>::instance;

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
};

}  // namespace kyv
