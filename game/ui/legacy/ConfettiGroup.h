#pragma once

#include <array>
#include <vector>

#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// The confetti group: its direct children carry the confetti particle effects. Showing
// does nothing in this layer; stopping stops its routine and every effect. The placing
// routine is kept for scenes that start it themselves.
class ConfettiGroup : public KyvBaseBehaviour, public IGroup {
  public:
    // Draws tried for a point away from the points recorded so far.
    static constexpr int kMaxDraws = 10;
    // The depth the effects are placed at.
    static constexpr float kDepth = 5.0f;
    // Seconds between two effects of the routine.
    static constexpr float kEffectInterval = 0.5f;

    std::array<float, 2> areaX{-2.0f, 2.0f};
    std::array<float, 2> areaY{-3.0f, 3.0f};
    float radiusNoOverlap = 1.0f;

    void LocateGroup() override;
    void ShowConfetti();
    void StopConfetti();
    // Starts the placing routine as a routine of the group (nothing in the game does).
    void StartConfettiRoutine();

    // The points the routine has recorded, in order.
    const std::vector<eng::Vec3>& RecordedPoints() const { return recorded_; }

  private:
    eng::Task<void> ConfettiRoutine();
    eng::Vec3 RandomPoint() const;
    bool Overlaps(eng::Vec3 point) const;

    std::vector<eng::Vec3> recorded_;
};

}  // namespace KYV
