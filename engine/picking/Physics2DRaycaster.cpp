/*
 * Turns a screen point into the one world object a pointer should act on. While enabled, the
 * component is listed with the scene's EventSystem. Raycast sends a ray from the Camera on the
 * same object through the scene's PhysicsWorld2D, then ranks the colliders it met by DrawOrderOf,
 * which goes by drawn sprites and texts, not by the colliders. The hit list is a member reused
 * between casts, and the world's trigger setting is changed for the query and put back.
 */
#include "engine/picking/Physics2DRaycaster.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Without a SortingLayers system every name gives index 0, so layer names then make no difference
// to the ranking.
int LayerIndex(const SortingLayers* layers, const std::string& name) {
    return layers != nullptr ? layers->IndexOf(name) : 0;
}

// Calls `visit` on each live component of type T on `object` and, with `children`, on the
// active objects under it (depth first, as GetComponentsInChildren lists them), without
// gathering them into a list: a pointer move ranks its hits this way every frame.
template <typename T, typename Visit>
void ForEachOf(const GameObject& object, bool children, Visit& visit) {
    // An inactive child ends the descent here, so its whole subtree is skipped. With `children`
    // false the test is not made, and an inactive object's own components are still visited.
    if (children && !object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (auto* match = dynamic_cast<const T*>(component.get());
            match != nullptr && !component->IsDestroyed()) {
            visit(*match);
        }
    }
    if (children) {
        for (const Transform* child : object.transform().children()) {
            ForEachOf<T>(child->gameObject(), true, visit);
        }
    }
}

// The topmost of the drawn sprites and world texts of `object` (with `children`, of it and
// the active objects under it): the sprites first, then the texts.
std::optional<DrawOrder> TopmostDrawn(const GameObject& object, bool children,
                                      const SortingLayers* layers, float cameraDepth) {
    std::optional<DrawOrder> top;
    auto consider = [&](const Component& drawn, const std::string& layer, int sortingOrder) {
        DrawOrder order = DrawOrder::World(cameraDepth, LayerIndex(layers, layer), sortingOrder,
                                           drawn.transform().position().z, 0);
        // A tie replaces the current top, so of two equal orders the later visited wins; as texts
        // are visited after sprites, a text beats a sprite of equal order.
        if (!top || !DrawnBefore(order, *top)) {
            top = order;
        }
    };
    auto sprite = [&](const SpriteRenderer& drawn) {
        // A disabled renderer or one without a sprite shows nothing, so it must not lend its order
        // to the object.
        if (drawn.enabled() && drawn.sprite()) {
            consider(drawn, drawn.sortingLayerName(), drawn.sortingOrder());
        }
    };
    auto text = [&](const TextMesh& drawn) {
        if (drawn.enabled() && !drawn.text().empty()) {
            consider(drawn, drawn.sortingLayerName(), drawn.sortingOrder());
        }
    };
    ForEachOf<SpriteRenderer>(object, children, sprite);
    ForEachOf<TextMesh>(object, children, text);
    return top;
}

std::optional<DrawOrder> OwnDrawOrder(const GameObject& object, const SortingLayers* layers,
                                      float cameraDepth) {
    return TopmostDrawn(object, false, layers, cameraDepth);
}

}  // namespace

DrawOrder Physics2DRaycaster::DrawOrderOf(const GameObject& object, const Camera& camera) {
    const SortingLayers* layers = object.scene().GetSystem<SortingLayers>();
    float depth = camera.depth();
    // The object's own drawing settles the matter even when a child is drawn higher: with its own
    // sprite at sorting order 1 and a child's at 9, the result is the one at 1.
    if (auto own = OwnDrawOrder(object, layers, depth)) {
        return *own;
    }
    // The object's own components were looked at above and are not drawn.
    if (auto under = TopmostDrawn(object, true, layers, depth)) {
        return *under;
    }
    // Looks at each ancestor's own components only, nearest first, so a sibling's sprite never
    // decides the order.
    for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (auto above = OwnDrawOrder(t->gameObject(), layers, depth)) {
            return *above;
        }
    }
    return DrawOrder::World(depth, LayerIndex(layers, "Default"), 0,
                            object.transform().position().z, 0);
}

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
    // These checks come before the world's trigger setting is touched, so returning here leaves
    // nothing to restore.
    if (camera == nullptr || world == nullptr || !isActiveAndEnabled() ||
        !camera->isActiveAndEnabled() || !camera->pixelRect().Contains(screenPosition)) {
        return std::nullopt;
    }
    // The setting belongs to the world and other queries share it, so its old value is kept here
    // and put back right after the query.
    bool hitTriggers = world->queriesHitTriggers();
    world->SetQueriesHitTriggers(hitTriggers_);
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    std::vector<RaycastHit2D>& hits = hits_;
    // A layer must be in both masks to be hit: an event mask of binary 0110 with a culling mask of
    // 0011 leaves only 0010.
    world->GetRayIntersectionAllInto(ray.origin, ray.direction, PhysicsWorld2D::kInfinity,
                                     eventMask_ & static_cast<LayerMaskBits>(camera->cullingMask()),
                                     hits);
    world->SetQueriesHitTriggers(hitTriggers);

    // Points into `hits`, so that list must not change until the result has been filled in below.
    const RaycastHit2D* best = nullptr;
    DrawOrder bestOrder;
    for (const RaycastHit2D& hit : hits) {
        const GameObject& object = hit.collider->gameObject();
        DrawOrder order = DrawOrderOf(object, *camera);
        // A hit replaces the best one if it is drawn later, or if it is drawn level with it and
        // its object has the higher instance id. Two colliders of one object tie on both counts,
        // so the one listed first stays.
        bool better = best == nullptr || DrawnBefore(bestOrder, order) ||
                      (DrawnTogether(bestOrder, order) &&
                       object.InstanceId() > best->collider->gameObject().InstanceId());
        if (better) {
            best = &hit;
            bestOrder = order;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    PointerHit out;
    out.object = &best->collider->gameObject();
    // The 2D hit has no depth of its own, so z comes from the collider's transform.
    out.worldPosition = Vec3{best->point, best->collider->transform().position().z};
    out.camera = camera;
    out.order = bestOrder;
    return out;
}

}  // namespace eng
