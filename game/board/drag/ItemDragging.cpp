/*
 * Gives a pooled ghost the dragged object's picture, then its rotation and scale; the placement
 * step is kept separate so that other ghosts can share it.
 */
#include "game/board/drag/ItemDragging.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/items/IMerge.h"

namespace kyv {

void ItemDragging::Awake() {
    if (cacheTrans == nullptr) {
        cacheTrans = &transform();
    }
}

void ItemDragging::ApplyPlacement(eng::Vec3 rotation, eng::Vec3 scale) {
    // The fallback lets placement work even before Awake has filled the cache.
    eng::Transform& t = cacheTrans != nullptr ? *cacheTrans : transform();
    t.SetLocalEulerAngles(rotation);
    t.SetLocalScale(scale);
}

void ItemDragging::Setup(IMerge* imerge, eng::Vec3 rotation, eng::Vec3 scale) {
    if (spriteRenderer != nullptr && imerge != nullptr) {
        spriteRenderer->SetSprite(imerge->CurrentSprite());
    }
    ApplyPlacement(rotation, scale);
}

}  // namespace kyv
