/*
 * Gives a board object its shared physics behaviour: finding its components, dropping, switching
 * physics, drawing order and the push of a merge. InitAwake fills whichever component pointers are
 * still null, and the other methods then work through those pointers, skipping a part that is
 * absent. Effects go through the board host, which may be unset.
 */
#include "game/board/items/BaseItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/core/registry/Pool.h"

namespace kyv {

void BaseItem::InitAwake() {
    if (spriteRenderer == nullptr) {
        spriteRenderer = GetComponentInChildren<eng::SpriteRenderer>(true);
    }
    if (rb2D == nullptr) {
        rb2D = GetComponent<eng::Rigidbody2D>();
    }
    if (col2D == nullptr) {
        col2D = GetComponent<eng::Collider2D>();
    }
    // Comes last because it falls back on the sprite renderer found above.
    if (visualTrans == nullptr && spriteRenderer != nullptr) {
        visualTrans = &spriteRenderer->transform();
    }
}

void BaseItem::Setup() {
    if (auto* field = GamePlay()) {
        transform().SetPosition(field->GetSpawnPosition(*this));
    }
    transform().SetRotationZ(0.0f);
    if (rb2D != nullptr) {
        rb2D->SetRotation(0.0f);
    }
    // Negative is downwards; the call is virtual, so a subclass's AddForce takes part in the drop.
    AddForce(-10);
}

void BaseItem::AddForce(int force) {
    if (rb2D != nullptr) {
        rb2D->AddForce({0.0f, static_cast<float>(force)}, eng::ForceMode2D::Impulse);
    }
}

void BaseItem::TogglePhysic(bool isActive) {
    if (rb2D != nullptr) {
        rb2D->SetIsKinematic(!isActive);
    }
    if (col2D != nullptr) {
        col2D->SetEnabled(isActive);
    }
}

void BaseItem::SetVisualOrder(bool isOnTop) {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSortingOrder(isOnTop ? OnTopOrder : DefaultOrder);
    }
}

void BaseItem::PushAwayOtherItems() {
    const eng::Vec3 origin = transform().position();
    if (board_ != nullptr) {
        board_->TakeEffect(BoardEffect::Merge, origin, nullptr);
    }
    // The impulse does not fade with distance: an object offset by (3, 4) has length 5 and
    // direction (0.6, 0.8), so at force 2 it gets (1.2, 1.6). An object at the very centre, this
    // one included, gets a zero direction instead of a division by zero.
    for (eng::Collider2D* collider :
         eng::Physics2D::OverlapCircleAll({origin.x, origin.y}, pushRadius)) {
        const eng::Vec3 other = collider->transform().position();
        eng::Vec2 direction{other.x - origin.x, other.y - origin.y};
        const float length = direction.Length();
        direction = length <= 1e-5f ? eng::Vec2{} : direction * (1.0f / length);
        auto* item = collider->GetComponent<BaseItem>();
        if (item != nullptr && item->rb2D != nullptr) {
            item->rb2D->AddForce(direction * pushForceOnMerge, eng::ForceMode2D::Impulse);
        }
    }
}

void BaseItem::DoPunchEffect(float punch) {
    // Punching the body's own transform would resize its collider: only a picture of its own
    // is punched.
    if (visualTrans == nullptr || visualTrans == &transform()) {
        return;
    }
    // Stopping the old punch and restoring scale 1 keeps quick successive merges from building on
    // a half-finished punch.
    eng::KillTweens(*visualTrans);
    visualTrans->SetLocalScale({1.0f, 1.0f, 1.0f});
    eng::PunchScale(*visualTrans, {punch, punch, punch}, 0.4f, 10, 1.0f);
}

}  // namespace kyv
