#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/scene/GameObject.h"
#include "game/core/modules/ModuleContracts.h"

namespace kyv {

// The module classes the module provider can make, by the full type name a module
// configuration gives ("_KYV.EnergyModule", "Pools"). Each library registers its modules.
class ModuleTypes {
  public:
    struct Type {
        std::type_index type = typeid(void);
        // The object's component of the type, added when the object has none.
        std::function<IModule*(eng::GameObject&)> getOrAdd;
    };

    // T declares its name as T::kTypeName.
    template <typename T>
    void Register() {
        Register<T>(T::kTypeName);
    }
    template <typename T>
    void Register(std::string name) {
        types_[std::move(name)] = Type{typeid(T), [](eng::GameObject& object) -> IModule* {
                                           if (T* existing = object.GetComponent<T>()) {
                                               return existing;
                                           }
                                           return &object.AddComponent<T>();
                                       }};
    }

    const Type* Find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Type> types_;
};

}  // namespace kyv
