#pragma once

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace KYV {

// The type-keyed registry of the scene's controllers. Each controller stores itself under
// its own type; look-ups match that exact type (a controller stored under a derived type is
// not found under its base). Entries do not keep their controllers alive: a destroyed
// controller reads as absent. Main thread only.
class Controllers {
  public:
    Controllers() = delete;

    // Stores the controller under T, replacing an earlier entry. A null controller logs
    // "add null controller" and is stored all the same, so T then reads as absent.
    template <typename T>
    static void Add(T* controller) {
        static_assert(std::is_base_of_v<eng::Component, T>, "controllers are components");
        if (controller == nullptr) {
            LogNullController();
        }
        Dict()[typeid(T)] = eng::WeakRef<eng::Component>(controller);
    }

    // The controller stored under exactly T, or nullptr.
    template <typename T>
    static T* Get() {
        auto& dict = Dict();
        auto it = dict.find(typeid(T));
        if (it == dict.end()) {
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    // The first live controller that takes role I, whatever type it is stored under. The
    // host uses it to reach the services hub through the interface it needs.
    template <typename I>
    static I* FindByRole() {
        for (auto& [type, entry] : Dict()) {
            if (auto* found = dynamic_cast<I*>(entry.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    static void Clear() { Dict().clear(); }

  private:
    static std::unordered_map<std::type_index, eng::WeakRef<eng::Component>>& Dict();
    static void LogNullController();
};

}  // namespace KYV
