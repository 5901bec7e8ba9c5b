/*
 * Takes and returns bomb objects through the pool module, or creates and destroys them directly
 * when there is none.
 */
#include "game/board/bombs/BombPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

// Gives null for a missing or invalid template, so callers must check. The scene is used only when
// there is no pool module.
eng::GameObject* BombPool::Take(eng::Scene& scene, const eng::Prefab* prefab) {
    if (prefab == nullptr || !prefab->IsValid()) {
        return nullptr;
    }
    if (::Pools* pools = BaseMono::Pools()) {
        return &pools->Spawn(*prefab);
    }
    return &eng::Instantiate(scene, *prefab);
}

void BombPool::Return(eng::GameObject& object) {
    if (::Pools* pools = BaseMono::Pools()) {
        pools->DeSpawn(object, false);
        return;
    }
    object.SetActive(false);
    object.scene().Destroy(object);
}

}  // namespace kyv
