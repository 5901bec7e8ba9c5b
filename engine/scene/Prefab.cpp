/*
 * Builds object trees from named factories and keeps prefabs in a map by name.
 */
#include "engine/scene/Prefab.h"

#include <stdexcept>

#include "engine/scene/Scene.h"

namespace eng {

GameObject& Prefab::Build(Scene& scene, Transform* parent) const {
    // A default-constructed prefab has no factory, so building it throws.
    if (!factory_) {
        throw std::logic_error("Prefab '" + name_ + "' has no factory");
    }
    GameObject& object = factory_(scene, parent);
    // Covers factories that ignore the parent they were given.
    if (parent != nullptr && object.transform().parent() != parent) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent) {
    return prefab.Build(scene, parent);
}

void PrefabLibrary::Add(Prefab prefab) {
    // Copied before the prefab is moved from; an earlier prefab of the same name is replaced.
    std::string name = prefab.name();
    prefabs_[name] = std::move(prefab);
}

const Prefab* PrefabLibrary::Find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

}  // namespace eng
