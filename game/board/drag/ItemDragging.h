#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace kyv {

class IMerge;

// The semi-transparent ghost that follows the finger while a board object is dragged; the
// object itself stays where it lies. A pooled object.
class ItemDragging : public eng::Component {
  public:
    eng::Transform* cacheTrans = nullptr;
    eng::SpriteRenderer* spriteRenderer = nullptr;

    // Shows the object's current picture with the given rotation (Euler degrees) and local
    // scale.
    virtual void Setup(IMerge* imerge, eng::Vec3 rotation, eng::Vec3 scale);

  protected:
    void Awake() override;
    void ApplyPlacement(eng::Vec3 rotation, eng::Vec3 scale);
};

}  // namespace kyv
