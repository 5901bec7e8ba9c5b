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

int LayerIndex(const SortingLayers* layers, const std::string& name) {
    return layers != nullptr ? layers->IndexOf(name) : 0;
}

// Calls `visit` with each live component of type T on the object.
template <typename T, typename Visit>
void ForEachOwn(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.components()) {
        if (const auto* match = dynamic_cast<const T*>(component.get());
            match != nullptr && !component->IsDestroyed()) {
            visit(*match);
        }
    }
}

// The same over the active part of the object's subtree, depth first in child order.
template <typename T, typename Visit>
void ForEachInChildren(const GameObject& object, Visit&& visit) {
    if (!object.activeInHierarchy()) {
        return;
    }
    ForEachOwn<T>(object, visit);
    for (const Transform* child : object.transform().children()) {
        ForEachInChildren<T>(child->gameObject(), visit);
    }
}

// The topmost of the drawn sprites and world texts shown to it (a later one wins a tie),
// looked at in place: hit tests run on every pointer move.
class TopmostDrawn {
  public:
    TopmostDrawn(const SortingLayers* layers, float cameraDepth)
        : layers_(layers), cameraDepth_(cameraDepth) {}

    // The sprites, then the texts, of the object alone or of its active subtree.
    void OfObject(const GameObject& object) {
        ForEachOwn<SpriteRenderer>(object, [this](const SpriteRenderer& s) { Sprite(s); });
        ForEachOwn<TextMesh>(object, [this](const TextMesh& t) { Text(t); });
    }
    void InSubtree(const GameObject& object) {
        ForEachInChildren<SpriteRenderer>(object, [this](const SpriteRenderer& s) { Sprite(s); });
        ForEachInChildren<TextMesh>(object, [this](const TextMesh& t) { Text(t); });
    }
    const std::optional<DrawOrder>& top() const { return top_; }

  private:
    void Sprite(const SpriteRenderer& sprite) {
        if (sprite.enabled() && sprite.sprite()) {
            Consider(sprite, sprite.sortingLayerName(), sprite.sortingOrder());
        }
    }
    void Text(const TextMesh& text) {
        if (text.enabled() && !text.text().empty()) {
            Consider(text, text.sortingLayerName(), text.sortingOrder());
        }
    }
    void Consider(const Component& drawn, const std::string& layer, int sortingOrder) {
        DrawOrder order = DrawOrder::World(cameraDepth_, LayerIndex(layers_, layer), sortingOrder,
                                           drawn.transform().position().z, 0);
        if (!top_ || !DrawnBefore(order, *top_)) {
            top_ = order;
        }
    }

    const SortingLayers* layers_;
    float cameraDepth_;
    std::optional<DrawOrder> top_;
};

std::optional<DrawOrder> OwnDrawOrder(const GameObject& object, const SortingLayers* layers,
                                      float cameraDepth) {
    TopmostDrawn drawn(layers, cameraDepth);
    drawn.OfObject(object);
    return drawn.top();
}

}  // namespace

DrawOrder Physics2DRaycaster::DrawOrderOf(const GameObject& object, const Camera& camera) {
    const SortingLayers* layers = object.scene().GetSystem<SortingLayers>();
    float depth = camera.depth();
    if (auto own = OwnDrawOrder(object, layers, depth)) {
        return *own;
    }
    // The object's own components were looked at above and are not drawn.
    TopmostDrawn under(layers, depth);
    under.InSubtree(object);
    if (under.top()) {
        return *under.top();
    }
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
    DrawOrder bestOrder;
    for (const RaycastHit2D& hit : hits) {
        const GameObject& object = hit.collider->gameObject();
        DrawOrder order = DrawOrderOf(object, *camera);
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
    out.worldPosition = Vec3{best->point, best->collider->transform().position().z};
    out.camera = camera;
    out.order = bestOrder;
    return out;
}

}  // namespace eng
