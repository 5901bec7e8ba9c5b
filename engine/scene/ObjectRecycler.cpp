/*
 * Keeps switched-off objects under one inactive parking object, in lists by prefab name. Prepare
 * fills a list, Spawn takes from it or builds anew, and Recycle uses the prefab name recorded for
 * the object's id to find the list to return it to. The lists hold weak references, so they don't
 * keep objects alive.
 */
#include "engine/scene/ObjectRecycler.h"

#include "engine/scene/Scene.h"

namespace eng {

ObjectRecycler::ObjectRecycler(Scene& scene) : scene_(scene) {}

GameObject& ObjectRecycler::Park() {
    // If the parking object was destroyed, the next call makes another.
    if (GameObject* parking = parking_.Get()) {
        return *parking;
    }
    GameObject& parking = scene_.CreateGameObject("[Recycled]");
    parking.SetActive(false);
    parking_ = WeakRef<GameObject>(parking);
    return parking;
}

void ObjectRecycler::Prepare(const Prefab& prefab, int count) {
    auto& list = waiting_[prefab.name()];
    while (static_cast<int>(list.size()) < count) {
        GameObject& object = prefab.Build(scene_, &Park().transform());
        origin_[object.InstanceId()] = prefab.name();
        list.emplace_back(object);
    }
}

GameObject& ObjectRecycler::Spawn(const Prefab& prefab, Transform* parent) {
    auto& list = waiting_[prefab.name()];
    while (!list.empty()) {
        WeakRef<GameObject> ref = list.back();
        // Entries whose object was destroyed while parked are dropped on the way.
        list.pop_back();
        if (GameObject* object = ref.Get()) {
            // Moved while still switched off, so its components are enabled only under the new
            // parent.
            object->transform().SetParent(parent, false);
            object->SetActive(true);
            return *object;
        }
    }
    GameObject& object = prefab.Build(scene_, parent);
    origin_[object.InstanceId()] = prefab.name();
    object.SetActive(true);
    return object;
}

void ObjectRecycler::Recycle(GameObject& object) {
    auto it = origin_.find(object.InstanceId());
    if (it == origin_.end()) {
        scene_.Destroy(object);
        return;
    }
    // Switched off before the move, so OnDisable still sees the old parent.
    object.SetActive(false);
    object.transform().SetParent(&Park().transform(), false);
    waiting_[it->second].emplace_back(object);
}

int ObjectRecycler::WaitingCount(const Prefab& prefab) const {
    auto it = waiting_.find(prefab.name());
    if (it == waiting_.end()) {
        return 0;
    }
    int count = 0;
    for (const auto& ref : it->second) {
        count += ref ? 1 : 0;
    }
    return count;
}

void ObjectRecycler::Clear() {
    for (auto& [name, list] : waiting_) {
        for (auto& ref : list) {
            if (GameObject* object = ref.Get()) {
                origin_.erase(object->InstanceId());
                scene_.Destroy(*object);
            }
        }
        list.clear();
    }
}

}  // namespace eng
