#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `radius` around the collider's offset; the larger axis of the object's scale
// scales the radius.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
