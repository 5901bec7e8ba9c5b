#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size` centred on the collider's offset, in the object's local space.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const override;

  private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace eng
