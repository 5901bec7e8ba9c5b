#pragma once

#include "engine/math/Vector.h"

namespace eng {
class Camera;
}  // namespace eng

namespace kyv {

// The primary pointer as the game reads it: the first touch when there is one, otherwise
// the mouse.
class InputHelper {
  public:
    InputHelper() = delete;

    // The primary pointer button is held.
    static bool IsClickDown();
    // The first touch's screen position (z 0) while a touch exists, else the mouse's.
    static eng::Vec3 GetClickScreenPos();
    // That screen point in the camera's world.
    static eng::Vec3 GetClickWorldPos(const eng::Camera& camera);
};

}  // namespace kyv
