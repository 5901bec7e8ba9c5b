#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/SingletonInstance.h"
#include "game/core/base/TypeName.h"

namespace kyv::detail {

// The resets of the game-wide singletons whose application-quitting flag went up, so that a
// reset of the process state can lower them again.
inline std::vector<void (*)()>& SingletonResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

inline void RememberSingletonReset(void (*reset)()) {
    auto& resets = SingletonResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
}

// Forgets every game-wide singleton's instance and lowers its quitting flag.
inline void ResetSingletons() {
    auto resets = std::move(SingletonResets());
    SingletonResets().clear();
    for (auto reset : resets) {
        reset();
    }
}

}  // namespace kyv::detail

// Two component singletons of the same name. They differ in who holds the role: ::Singleton
// keeps the first instance it finds or makes (kept across scene loads, under a lock, and
// none after the application quits), while kyv::Singleton hands the role to whichever
// instance woke last and makes a plain "<class> Auto-Generated" object when none exists.

// The game-wide component singleton (outside the game's namespaces): asked for, it takes
// the first T of the scene or makes an object "(singleton) <full name>" with one and keeps
// it across scene loads. Once an instance is destroyed the application counts as quitting
// and nothing more is handed out. The look-up alone holds a lock. T derives from
// Singleton<T>.
template <typename T>
class Singleton : public eng::Component {
  public:
    static inline bool applicationIsQuitting = false;

    static T* Instance(eng::Scene& scene) {
        if (applicationIsQuitting) {
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(_lock);
        if (T* known = _instance.Get()) {
            return known;
        }
        if (T* found = scene.FindObjectOfType<T>()) {
            _instance = eng::WeakRef<T>(found);
            return found;
        }
        eng::GameObject& object = scene.CreateGameObject("(singleton) " + kyv::FullTypeName<T>());
        T& made = object.AddComponent<T>();
        scene.DontDestroyOnLoad(object);
        _instance = eng::WeakRef<T>(&made);
        return &made;
    }
    static T* instance(eng::Scene& scene) { return Instance(scene); }

  protected:
    void OnDestroy() override {
        applicationIsQuitting = true;
        kyv::detail::RememberSingletonReset(&ResetStatics);
    }

  private:
    static void ResetStatics() {
        applicationIsQuitting = false;
        _instance.Reset();
    }

    static inline eng::WeakRef<T> _instance;
    static inline std::mutex _lock;
};

namespace kyv {

// The component singleton of the game's namespace: the instance is the last one woken;
// asked for when none is known, it takes any T of the scene or makes an object
// "<class> Auto-Generated" with one. T derives from kyv::Singleton<T>.
template <typename T>
class Singleton : public eng::Component, public SingletonInstance<T> {
  protected:
    using SingletonInstance<T>::instance;

    void Awake() override { instance = eng::WeakRef<T>(static_cast<T*>(this)); }
};

}  // namespace kyv
