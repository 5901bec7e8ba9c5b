#pragma once

#include "engine/scene/Component.h"
#include "game/core/base/SingletonInstance.h"

namespace kyv {

// A component singleton kept across scene loads: the first instance woken stays, a later
// one destroys its own object. T derives from PersistentSingleton<T>.
template <typename T>
class PersistentSingleton : public eng::Component, public SingletonInstance<T> {
  public:
    bool AutoUnparentOnAwake = true;

  protected:
    using SingletonInstance<T>::instance;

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
};

}  // namespace kyv
