#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {
class Transform;
}  // namespace eng

namespace kyv {

// A stepped spinner for loading views: it jumps from pose to pose (30 degrees each by
// default) on real time, so it keeps turning while the game's time is scaled or paused.
class SpinningLoadingBar_2 : public eng::Component {
  public:
    std::array<eng::Vec3, 12> rotations = MakeRotations();
    eng::Transform* cachedTransform = nullptr;
    int index = 0;
    float animationDelay = 0.1f;
    bool clockwise = true;
    // True: the component's own transform turns; false: its child named "Overlay".
    bool jigglyMovement = false;
    double nextFrameTime = 0.0;

  protected:
    void Awake() override;
    void Update() override;

  private:
    static std::array<eng::Vec3, 12> MakeRotations();
};

}  // namespace kyv
