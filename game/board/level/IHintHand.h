#pragma once

#include "engine/math/Vector.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

// The hand that shows the player a move; the hint hand template's component takes this role.
class IHintHand {
  public:
    virtual ~IHintHand() = default;
    virtual void PointingAt(eng::Vec3 position) = 0;
    virtual void MoveAToB(eng::Vec3 from, eng::Vec3 to) = 0;
    // Ends the motion and goes back to the pool.
    virtual void Hide() = 0;
};

}  // namespace kyv
