#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace eng {

class GameObject;
class Scene;
class Transform;

// Keeps built objects of each prefab for reuse: recycled objects are switched off and
// parked, and spawning one switches it on again without building it anew, so one-time
// set-up done when it first woke is kept.
class ObjectRecycler {
  public:
    explicit ObjectRecycler(Scene& scene);

    // Builds objects until `count` are waiting for this prefab.
    void Prepare(const Prefab& prefab, int count = 1);
    // A recycled object of the prefab (or a new one), active, under `parent`.
    GameObject& Spawn(const Prefab& prefab, Transform* parent = nullptr);
    // Parks an object made by Spawn; objects the recycler did not make are destroyed.
    void Recycle(GameObject& object);
    int WaitingCount(const Prefab& prefab) const;
    // Drops every parked object.
    void Clear();

  private:
    GameObject& Park();

    Scene& scene_;
    WeakRef<GameObject> parking_;
    std::map<std::string, std::vector<WeakRef<GameObject>>> waiting_;
    std::map<std::uint64_t, std::string> origin_;
};

}  // namespace eng
