#include "engine/picking/Physics2DRaycaster.h"

#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Camera* Physics2DRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void Physics2DRaycaster::OnEnable() {
    if (EventSystem* events = scene().GetSystem<EventSystem>()) {
        events->AddRaycaster(*this);
        registered_ = true;
    }
}

void Physics2DRaycaster::OnDisable() {
    if (EventSystem* events = scene().GetSystem<EventSystem>()) {
        events->RemoveRaycaster(*this);
    }
    registered_ = false;
}

std::optional<PointerHit> Physics2DRaycaster::Raycast(Vec2 screenPosition) {
    Camera* camera = eventCamera();
    PhysicsWorld2D* world = scene().GetSystem<PhysicsWorld2D>();
    if (camera == nullptr || world == nullptr || !isActiveAndEnabled() ||
        !camera->isActiveAndEnabled() || !camera->pixelRect().Contains(screenPosition)) {
        return std::nullopt;
    }
    bool hitTriggers = world->queriesHitTriggers();
    world->SetQueriesHitTriggers(hitTriggers_);
    std::vector<RaycastHit2D> hits = world->GetRayIntersectionAll(
        camera->ScreenPointToRay(screenPosition), PhysicsWorld2D::kInfinity,
        eventMask_ & static_cast<LayerMaskBits>(camera->cullingMask()));
    world->SetQueriesHitTriggers(hitTriggers);

    const RaycastHit2D* best = nullptr;
    int bestKey = 0;
    for (const RaycastHit2D& hit : hits) {
        int key = sortingKey_ ? sortingKey_(hit.collider->gameObject()) : 0;
        if (best == nullptr) {
            best = &hit;
            bestKey = key;
            continue;
        }
        bool better = key != bestKey ? key > bestKey
                      : hit.distance != best->distance
                          ? hit.distance < best->distance
                          : hit.collider->gameObject().InstanceId() >
                                best->collider->gameObject().InstanceId();
        if (better) {
            best = &hit;
            bestKey = key;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    PointerHit out;
    out.object = &best->collider->gameObject();
    out.worldPosition = Vec3{best->point, best->collider->transform().position().z};
    out.camera = camera;
    return out;
}

}  // namespace eng
