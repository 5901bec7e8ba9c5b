#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRecycler.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneSystem.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

namespace kyv {

// The scene's engine-side object recycler, kept as a scene system so that every user of
// the scene shares one.
class PrefabRecycler : public eng::SceneSystem {
  public:
    explicit PrefabRecycler(eng::Scene& scene) : eng::SceneSystem(scene), recycler_(scene) {}
    eng::ObjectRecycler& recycler() { return recycler_; }

  private:
    eng::ObjectRecycler recycler_;
};

// Instances of templates from the engine's object recycler (used by a few UI effects).
class PrefabHelper {
  public:
    PrefabHelper() = delete;

    // A missing template logs "prefab is null"; otherwise the recycler prepares a pool for
    // it, with `initNumber` instances made ahead.
    static void SetUpPrefab(eng::Scene& scene, const eng::Prefab* prefab);
    static void SetUpPrefab(eng::Scene& scene, const eng::Prefab* prefab, int initNumber);

    static eng::GameObject& Clone(eng::Scene& scene, const eng::Prefab& prefab,
                                  eng::Transform* parent = nullptr);
    template <typename T>
    static T* Clone(eng::Scene& scene, const eng::Prefab& prefab) {
        return Clone(scene, prefab).GetComponent<T>();
    }
    // An instance placed at the world position and rotation of the template's own object,
    // `templateObject`.
    static eng::GameObject& CloneTransform(eng::Scene& scene, const eng::Prefab& prefab,
                                           const eng::Transform& templateObject);
    // An instance under the template object's parent with its world position and rotation,
    // its local scale, and (for UI elements) its anchored position and size.
    static eng::GameObject& CloneRectTransform(eng::Scene& scene, const eng::Prefab& prefab,
                                               const eng::Transform& templateObject);
    // An instance whose sprite renderer shows the template renderer's sprite.
    static eng::GameObject& CloneRenderer(eng::Scene& scene, const eng::Prefab& prefab,
                                          const eng::SpriteRenderer& templateRenderer);
    // Gives the instance back to the recycler.
    static void Destroy(eng::Scene& scene, eng::GameObject& instance);
};

}  // namespace kyv
