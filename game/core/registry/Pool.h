#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace kyv {

// The type-keyed registry of shared single objects (the player data, the feature flags,
// the services record, the scene's groups). Not an object pool. Look-ups match the exact
// type an object was registered under.
//
// Two kinds of objects live here. Plain objects are shared with the registry
// (std::shared_ptr): Get<T>() returns a shared pointer, so a holder keeps its object even
// after it is replaced. Scene components stay owned by the scene: Get<T>() returns a raw
// pointer that reads as null once the component is destroyed. Main thread only.
class Pool {
  public:
    Pool() = delete;

    template <typename T>
    static constexpr bool kIsComponent = std::is_base_of_v<eng::Component, T>;

    // Plain T: the registered object; when none is registered a new default T is made,
    // registered and returned. Component T: the registered component or nullptr (a scene
    // component cannot be made outside the scene; its owner registers it).
    template <typename T>
    static auto Get() {
        if constexpr (kIsComponent<T>) {
            auto it = Dict().find(typeid(T));
            return it == Dict().end() ? static_cast<T*>(nullptr)
                                      : dynamic_cast<T*>(it->second.component.Get());
        } else {
            auto it = Dict().find(typeid(T));
            if (it != Dict().end() && it->second.object) {
                return std::static_pointer_cast<T>(it->second.object);
            }
            auto made = std::make_shared<T>();
            Dict()[typeid(T)] = Slot{made, {}};
            return made;
        }
    }

    // The first live registered component that takes role I, whatever type it is
    // registered under; nullptr when none does.
    template <typename I>
    static I* FindByRole() {
        for (auto& [type, slot] : Dict()) {
            if (auto* found = dynamic_cast<I*>(slot.component.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    // A factory's product for T when one is registered, otherwise a new default T; never
    // registered.
    template <typename T>
    static std::shared_ptr<T> GetCreate() {
        static_assert(!kIsComponent<T>, "GetCreate makes plain objects");
        auto it = Creators().find(typeid(T));
        if (it != Creators().end() && it->second) {
            return std::static_pointer_cast<T>(it->second());
        }
        return std::make_shared<T>();
    }

    // Registers or replaces the object under T. A null object logs
    // "Cannot set null object to Pool" and changes nothing.
    template <typename T>
    static void Set(std::shared_ptr<T> object) {
        static_assert(!kIsComponent<T>, "components are set by pointer");
        if (!object) {
            LogNullObject();
            return;
        }
        Dict()[typeid(T)] = Slot{std::move(object), {}};
    }
    template <typename T>
    static void Set(T* component) {
        static_assert(kIsComponent<T>, "plain objects are set as shared pointers");
        Set(typeid(T), component);
    }
    // A component under an explicit type (its own runtime type, say).
    static void Set(std::type_index type, eng::Component* component);

    template <typename T>
    static void SetCreate(std::function<std::shared_ptr<T>()> factory) {
        static_assert(!kIsComponent<T>, "factories make plain objects");
        Creators()[typeid(T)] = [factory = std::move(factory)]() -> std::shared_ptr<void> {
            return factory ? factory() : nullptr;
        };
    }

    static void ClearAll();
    static void ClearAllSingle();
    static void ClearAllCreate();

  private:
    struct Slot {
        std::shared_ptr<void> object;
        eng::WeakRef<eng::Component> component;
    };
    static std::unordered_map<std::type_index, Slot>& Dict();
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>>& Creators();
    static void LogNullObject();
};

}  // namespace kyv
