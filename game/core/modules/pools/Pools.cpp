/*
 * Recycles scene objects per template by moving each between two sets of records: handed out
 * (_activePool with activeIndex_) and idle (_waitPool with idle_). Spawn takes from the front of
 * the template's queue, filling it through SpawnNew when it is empty, and DeSpawn appends to the
 * end. The PooledObjectId on an instance tells DeSpawn which queue it belongs to, and the instance
 * id is the key into activeIndex_ and idle_.
 */
#include "game/core/modules/pools/Pools.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/modules/pools/PooledObjectId.h"

void Pools::InitAwake() {
    Initialize();
}

void Pools::Initialize() {
    // Spawn calls this as well as the wake-up, so the flag keeps a later call from making a second
    // pair of containers.
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    eng::GameObject& active = scene().CreateGameObject("Active Pool Container");
    eng::GameObject& wait = scene().CreateGameObject("Wait Pool Container");
    scene().DontDestroyOnLoad(active);
    scene().DontDestroyOnLoad(wait);
    _activePoolContainer = eng::WeakRef<eng::GameObject>(active);
    _waitPoolContainer = eng::WeakRef<eng::GameObject>(wait);
}

std::size_t Pools::IdleCount(const eng::Prefab& prefab) const {
    auto it = _waitPool.find(&prefab);
    if (it == _waitPool.end()) {
        return 0;
    }
    std::size_t count = 0;
    // An instance destroyed from outside leaves a dead reference in the queue until Spawn reaches
    // it, so the queue's size may be too high: three references with one dead give 2.
    for (const auto& ref : it->second) {
        count += ref ? 1 : 0;
    }
    return count;
}

void Pools::HandOut(eng::GameObject& instance) {
    _activePool.emplace_back(instance);
    // List iterators stay valid while other nodes are added or erased, so DeSpawn can remove this
    // node directly, without a search.
    activeIndex_[instance.InstanceId()] = std::prev(_activePool.end());
}

eng::GameObject& Pools::SpawnNew(const eng::Prefab& prefab, eng::Transform* parent) {
    eng::GameObject& instance = eng::Instantiate(scene(), prefab, parent);
    instance.AddComponent<kyv::PooledObjectId>().prefab = &prefab;
    // HandOut has to come first, because DeSpawn refuses an instance that has no entry in
    // activeIndex_.
    HandOut(instance);
    // Straight back into the queue: every instance is handed out from there.
    DeSpawn(instance);
    return instance;
}

eng::GameObject& Pools::Spawn(const eng::Prefab& prefab, eng::Transform* parent) {
    Initialize();
    Queue& queue = _waitPool[&prefab];
    // Instances destroyed from outside while idle are dropped.
    while (!queue.empty() && !queue.front()) {
        queue.pop_front();
    }
    if (queue.empty()) {
        SpawnNew(prefab, parent);
    }
    eng::GameObject& instance = *queue.front().Get();
    queue.pop_front();
    idle_.erase(instance.InstanceId());
    eng::Transform* target = parent;
    if (target == nullptr) {
        if (eng::GameObject* container = _activePoolContainer.Get()) {
            target = &container->transform();
        }
    }
    instance.transform().SetParent(target, true);
    instance.SetActive(true);
    HandOut(instance);
    return instance;
}

void Pools::DeSpawn(eng::GameObject& instance, bool isDestroy) {
    auto* id = instance.GetComponent<kyv::PooledObjectId>();
    if (id == nullptr) {
        eng::Log::Error(instance.name() + " is not a pooled object !!!");
        return;
    }
    auto active = activeIndex_.find(instance.InstanceId());
    if (active == activeIndex_.end()) {
        eng::Log::Error(instance.name() + " is not in active pool !!!");
        return;
    }
    // The handed-out records are dropped before the isDestroy branch, so a destroyed instance is
    // forgotten too. The list node goes first because its iterator is stored in the index entry.
    _activePool.erase(active->second);
    activeIndex_.erase(active);
    Queue& queue = _waitPool[id->prefab];
    if (idle_.count(instance.InstanceId()) != 0) {
        eng::Log::Error(instance.name() + " is already in the pool");
        return;
    }
    if (isDestroy) {
        scene().Destroy(instance);
        return;
    }
    instance.SetActive(false);
    eng::Transform* wait = nullptr;
    if (eng::GameObject* container = _waitPoolContainer.Get()) {
        wait = &container->transform();
    }
    instance.transform().SetParent(wait, true);
    queue.emplace_back(instance);
    idle_.insert(instance.InstanceId());
}

void Pools::DeSpawnAll() {
    // Iterates over a copy, since DeSpawn erases nodes from _activePool as the loop runs.
    const std::list<eng::WeakRef<eng::GameObject>> handedOut = _activePool;
    for (const auto& ref : handedOut) {
        if (eng::GameObject* instance = ref.Get()) {
            DeSpawn(*instance);
        }
    }
}

void Pools::DestroyAll() {
    for (auto& [prefab, queue] : _waitPool) {
        for (const auto& ref : queue) {
            if (eng::GameObject* instance = ref.Get()) {
                scene().Destroy(*instance);
            }
        }
    }
    _waitPool.clear();
    // Both records describe the same idle instances, so they are emptied together.
    idle_.clear();
}
