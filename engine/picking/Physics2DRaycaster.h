#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

// Finds world objects under a screen point by their 2D colliders, through the Camera on the
// same object. Put it next to the board camera; it registers with the scene's EventSystem
// while enabled. Points outside the camera's viewport hit nothing. Among the colliders under
// the point the topmost wins: the highest sorting key when a key function is set (a renderer
// can give its sorting order), then the object nearest the camera (smallest depth), then the
// object made last.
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
    using SortingKey = std::function<int(const GameObject&)>;
    void SetSortingKey(SortingKey key) { sortingKey_ = std::move(key); }

    Camera* eventCamera() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int priority_ = kDefaultPriority;
    LayerMaskBits eventMask_ = kAllLayers;
    bool hitTriggers_ = true;
    SortingKey sortingKey_;
    bool registered_ = false;
};

}  // namespace eng
