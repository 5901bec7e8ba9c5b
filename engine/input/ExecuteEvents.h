#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

// Sends a handler call to the components of an object. A component takes part while it is
// active and enabled and not being destroyed; handlers may destroy objects and components
// freely (each call checks its component first).
class ExecuteEvents {
  public:
    // True when the object has at least one component taking H.
    template <typename H>
    static bool CanHandle(const GameObject& object) {
        if (object.IsDestroyed() || !object.activeInHierarchy()) {
            return false;
        }
        for (const auto& component : object.components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr && component->isActiveAndEnabled() &&
                !component->IsDestroyed()) {
                return true;
            }
        }
        return false;
    }

    // The object itself or its nearest ancestor that takes H, or nullptr.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr;) {
            if (CanHandle<H>(*o)) {
                return o;
            }
            Transform* parent = o->transform().parent();
            o = parent != nullptr ? &parent->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Calls `call(H&)` on every component of the object that takes H; true if any did.
    template <typename H, typename F>
    static bool Execute(GameObject* object, F&& call) {
        if (object == nullptr || object->IsDestroyed() || !object->activeInHierarchy()) {
            return false;
        }
        // The takers are listed before any is called (a handler may add or remove
        // components); the first few on the stack, as an object rarely has more, so that a
        // pointer move allocates nothing.
        using Target = std::pair<WeakRef<Component>, H*>;
        constexpr std::size_t kOnStack = 4;
        std::array<Target, kOnStack> first;
        std::vector<Target> more;
        std::size_t count = 0;
        for (const auto& component : object->components()) {
            if (auto* handler = dynamic_cast<H*>(component.get());
                handler != nullptr && component->isActiveAndEnabled() &&
                !component->IsDestroyed()) {
                Target target(WeakRef<Component>(component.get()), handler);
                if (count < kOnStack) {
                    first[count] = std::move(target);
                } else {
                    more.push_back(std::move(target));
                }
                ++count;
            }
        }
        bool any = false;
        auto callIfLive = [&](const Target& target) {
            Component* c = target.first.Get();
            if (c != nullptr && c->isActiveAndEnabled()) {
                call(*target.second);
                any = true;
            }
        };
        for (std::size_t i = 0; i < count && i < kOnStack; ++i) {
            callIfLive(first[i]);
        }
        for (const Target& target : more) {
            callIfLive(target);
        }
        return any;
    }

    // Execute on the nearest object (from `object` up) that takes H; returns that object.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* target = GetEventHandler<H>(object);
        if (target != nullptr) {
            WeakRef<GameObject> alive(target);
            Execute<H>(target, std::forward<F>(call));
            return alive.GetEvenIfDestroying();
        }
        return nullptr;
    }
};

}  // namespace eng
