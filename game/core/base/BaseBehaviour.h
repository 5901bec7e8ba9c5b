#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/base/TypeName.h"

namespace KYV {

// The component base of the controller layer: caches of components looked up once.
// A miss is cached too, so a later call does not search again until the caches are
// cleared. Found components are not kept alive: one destroyed since reads as null.
// Every event bus registration the component made with itself as the listener ends when it
// is destroyed.
class BaseBehaviour : public eng::Component {
  public:
    ~BaseBehaviour() override;

    // The first T on this object.
    template <typename T>
    T* SingleGet() {
        return Cached<T>(GetDictionary, [this] { return GetComponent<T>(); });
    }
    // The first T on this object or below it (switched-off objects included unless told
    // otherwise).
    template <typename T>
    T* SingleGetChild(bool includeInactive = true) {
        return Cached<T>(GetChildDictionary, [this, includeInactive] {
            return GetComponentInChildren<T>(includeInactive);
        });
    }
    // The first T in the scene, remembered for every instance.
    template <typename T>
    static T* SingleFind(eng::Scene& scene) {
        return Cached<T>(FindDictionary(), [&scene] { return scene.FindObjectOfType<T>(); });
    }

    // The object stored under `customName` (T's full name when empty); made by `createFunc`
    // and stored on the first request, also when it is empty.
    template <typename T>
    T SingleCreateIfNotExist(const std::function<T()>& createFunc,
                             const std::string& customName = {}) {
        const std::string key = KeyFor<T>(customName);
        auto it = CreateIfNotExistDictionary.find(key);
        if (it != CreateIfNotExistDictionary.end()) {
            if (const T* stored = std::any_cast<T>(&it->second)) {
                return *stored;
            }
        }
        T made = createFunc ? createFunc() : T{};
        CreateIfNotExistDictionary[key] = made;
        return made;
    }
    template <typename T>
    T SingleCreateIfNotExist(const std::string& customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }
    // The stored object, or an empty T.
    template <typename T>
    T GetSingleCreate(const std::string& customName = {}) const {
        auto it = CreateIfNotExistDictionary.find(KeyFor<T>(customName));
        if (it == CreateIfNotExistDictionary.end()) {
            return T{};
        }
        const T* stored = std::any_cast<T>(&it->second);
        return stored != nullptr ? *stored : T{};
    }
    template <typename T>
    void SetSingleCreateIfNotExist(T object, const std::string& customName = {}) {
        CreateIfNotExistDictionary[KeyFor<T>(customName)] = std::move(object);
    }

    // Forgets T: its made object (under T's full name) and its scene-wide search result.
    template <typename T>
    void SingleClear() {
        CreateIfNotExistDictionary.erase(kyv::FullTypeName<T>());
        FindDictionary().erase(typeid(T));
    }
    void SingleClear(const std::string& customName) {
        CreateIfNotExistDictionary.erase(customName);
    }
    void SingleClearCreateIfNotExist() { CreateIfNotExistDictionary.clear(); }
    static void SingleClearFind() { FindDictionary().clear(); }

  protected:
    // Drops the component's bus registrations; a subclass that overrides it calls it.
    void OnDestroy() override;

  private:
    using Cache = std::unordered_map<std::type_index, eng::WeakRef<eng::Component>>;

    template <typename T, typename Search>
    static T* Cached(Cache& cache, Search&& search) {
        auto it = cache.find(typeid(T));
        if (it == cache.end()) {
            T* found = search();
            it = cache.emplace(typeid(T), eng::WeakRef<eng::Component>(AsComponent(found))).first;
        }
        return dynamic_cast<T*>(it->second.Get());
    }
    template <typename T>
    static eng::Component* AsComponent(T* found) {
        return dynamic_cast<eng::Component*>(found);
    }
    template <typename T>
    static std::string KeyFor(const std::string& customName) {
        return customName.empty() ? kyv::FullTypeName<T>() : customName;
    }
    static Cache& FindDictionary();

    Cache GetDictionary;
    Cache GetChildDictionary;
    std::unordered_map<std::string, std::any> CreateIfNotExistDictionary;
};

}  // namespace KYV
