#pragma once

#include "engine/math/Vector.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Transform;
}  // namespace eng

namespace kyv {

// The animated hand that shows the player a drag (from one board point to another, again
// and again) or a tap (pressing on one point). Hide() returns a pooled hand to its pool and
// switches any other off.
class HintHand : public BaseMono {
  public:
    // The hand graphic (a child) and the child whose local position is where the hand
    // presses down.
    eng::Transform* handTrans = nullptr;
    eng::Transform* releasePointingTrans = nullptr;

    // Endless: from posA to posB, a short rest, shrink away, a pause, and again from posA.
    void MoveAToB(eng::Vec3 posA, eng::Vec3 posB);
    // Endless pressing at the position.
    void PointingAt(eng::Vec3 pointingPos);
    // Endless pressing where the hand stands.
    void SetActivePointing();
    void Hide();
    bool IsVisible() const;

    // Seconds of one move: the planar distance over 5 units a second, kept to 0.7 .. 1.2.
    static float MoveDuration(eng::Vec3 posA, eng::Vec3 posB);

  private:
    void StopTweens();
    void StartPointing();
};

}  // namespace kyv
