#pragma once

#include "engine/scene/Component.h"
#include "game/core/base/SingletonInstance.h"

namespace kyv {

// A component singleton: the instance is the last one woken; asked for when none is
// known, it takes any T of the scene or makes an object "<class> Auto-Generated" with one.
// T derives from Singleton<T>.
template <typename T>
class Singleton : public eng::Component, public SingletonInstance<T> {
  protected:
    using SingletonInstance<T>::instance;

    void Awake() override { instance = eng::WeakRef<T>(static_cast<T*>(this)); }
};

}  // namespace kyv
