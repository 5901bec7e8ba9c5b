#pragma once

#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

// Finds world objects under a screen point by their 2D colliders, through the Camera on the
// same object. Put it next to the board camera; it registers with the scene's EventSystem
// while enabled. Points outside the camera's viewport hit nothing. Among the colliders under
// the point the one drawn on top wins (see DrawOrder), then the object made last. A
// collider's object is drawn where its own sprite renderer or world text is (the topmost
// of them), else where the topmost one under it is, else where its nearest ancestor's is;
// an object with none of these is drawn at order 0 of the "Default" layer at its own depth.
class Physics2DRaycaster : public Component, public IPointerRaycaster {
  public:
    static constexpr int kDefaultPriority = 0;

    int Priority() const override { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    std::optional<PointerHit> Raycast(Vec2 screenPosition) override;

    // Layers that take pointer events (also limited by the camera's culling mask).
    LayerMaskBits eventMask() const { return eventMask_; }
    void SetEventMask(LayerMaskBits mask) { eventMask_ = mask; }
    // Whether trigger colliders take pointer events (default on).
    bool hitTriggers() const { return hitTriggers_; }
    void SetHitTriggers(bool hit) { hitTriggers_ = hit; }

    Camera* eventCamera() const;
    // Where `object` lies in the draw order as seen by `camera`.
    static DrawOrder DrawOrderOf(const GameObject& object, const Camera& camera);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int priority_ = kDefaultPriority;
    LayerMaskBits eventMask_ = kAllLayers;
    bool hitTriggers_ = true;
    bool registered_ = false;
    // The last ray's hits, kept so that a pointer move reuses their room.
    std::vector<RaycastHit2D> hits_;
};

}  // namespace eng
