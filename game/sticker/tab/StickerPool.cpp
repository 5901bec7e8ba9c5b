/*
 * Supplies and takes back sticker pieces through the pool module when there is one, and otherwise
 * instantiates and destroys them directly.
 */
#include "game/sticker/tab/StickerPool.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"

namespace kyv::StickerPool {

eng::GameObject& Spawn(const eng::Prefab& prefab, eng::Transform* parent) {
    if (::Pools* pools = BaseMono::Pools()) {
        return pools->Spawn(prefab, parent);
    }
    // Without the module the scene is taken from the parent, so `parent` must not be null here.
    eng::Scene& scene = parent->gameObject().scene();
    return eng::Instantiate(scene, prefab, parent);
}

void DeSpawn(eng::GameObject& instance) {
    if (::Pools* pools = BaseMono::Pools()) {
        pools->DeSpawn(instance);
        return;
    }
    instance.SetActive(false);
    instance.scene().Destroy(instance);
}

}  // namespace kyv::StickerPool
