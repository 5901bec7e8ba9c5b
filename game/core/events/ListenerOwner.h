#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace kyv {

// Who made a registration on the event bus: the registering object, reduced to one key
// that does not depend on which of its base classes the pointer was taken from. A scene
// object or component is keyed by its engine object, so a component's base class can
// remove everything the component registered; another polymorphic object by its most
// derived address; anything else by its address. Null stands for "no owner": such
// registrations stay until they are unregistered or the bus is reset.
class ListenerOwner {
  public:
    ListenerOwner(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    ListenerOwner(const T* owner)  // NOLINT(google-explicit-constructor)
        : key_(KeyOf(owner)) {}

    const void* Key() const { return key_; }
    bool operator==(const ListenerOwner& other) const = default;

  private:
    template <typename T>
    static const void* KeyOf(const T* owner) {
        if (owner == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            return static_cast<const eng::Object*>(owner);
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(owner);
        } else {
            return owner;
        }
    }

    const void* key_ = nullptr;
};

}  // namespace kyv
