#pragma once

#include <deque>
#include <list>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/core/modules/BaseModule.h"

// The game's object pool (a module; its class is outside the game's namespaces): it hands
// out instances of templates and takes them back instead of destroying them. Each template
// has a first-in-first-out queue of idle instances (switched off, under the wait
// container); handed-out instances are listed in the order handed out. An instance is made
// only when its template's queue is empty.
class Pools : public kyv::BaseModule {
  public:
    static constexpr const char* kTypeName = "Pools";

    // An active instance of the template, under `parent` (else the active container),
    // keeping its world placement; its placement and state are those it had when it was
    // returned.
    eng::GameObject& Spawn(const eng::Prefab& prefab, eng::Transform* parent = nullptr);
    // The same, giving the instance's component T.
    template <typename T>
    T* Spawn(const eng::Prefab& prefab, eng::Transform* parent = nullptr) {
        return Spawn(prefab, parent).GetComponent<T>();
    }
    // Takes an instance back (switched off, at the end of its queue), or destroys it with
    // `isDestroy`. A foreign, idle or twice-returned instance is logged and left alone.
    void DeSpawn(eng::GameObject& instance, bool isDestroy = false);
    // Takes back every handed-out instance, in the order they were handed out.
    void DeSpawnAll();
    // Destroys every idle instance and forgets the queues; handed-out instances stay.
    void DestroyAll();

    // Makes the two containers, once (runs when the module wakes).
    void Initialize();

    std::size_t ActiveCount() const { return _activePool.size(); }
    std::size_t IdleCount(const eng::Prefab& prefab) const;
    eng::GameObject* ActiveContainer() const { return _activePoolContainer.Get(); }
    eng::GameObject* WaitContainer() const { return _waitPoolContainer.Get(); }

  protected:
    void InitAwake() override;

  private:
    using Queue = std::deque<eng::WeakRef<eng::GameObject>>;

    eng::GameObject& SpawnNew(const eng::Prefab& prefab, eng::Transform* parent);
    void HandOut(eng::GameObject& instance);

    std::map<const eng::Prefab*, Queue> _waitPool;
    std::list<eng::WeakRef<eng::GameObject>> _activePool;
    std::unordered_map<std::uint64_t, std::list<eng::WeakRef<eng::GameObject>>::iterator>
        activeIndex_;
    std::unordered_set<std::uint64_t> idle_;
    eng::WeakRef<eng::GameObject> _activePoolContainer;
    eng::WeakRef<eng::GameObject> _waitPoolContainer;
    bool _isInitialized = false;
};
