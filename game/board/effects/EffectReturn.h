#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/board/effects/FollowWorldSpaceObject.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace kyv {

// On a pooled board effect: hands the effect's object back to the object pool (or destroys
// it when no pool made it) once its particle system has stopped and every particle has
// ended. A following effect stops emitting as soon as it follows nothing any more, so it goes
// back once its last particles have ended. An effect switched off with its parent while it
// still played (its piece went back to the pool first) goes back too, so that it neither
// stays counted as handed out nor replays on the piece's next use. The return runs at the
// end of the frame, outside the scene's update passes.
class EffectReturn : public eng::Component {
  public:
    // Whether the effect is handed out and not yet on its way back.
    bool isInUse() const { return _inUse; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSystemStopped(eng::ParticleSystem& system);
    void ScheduleReturn();
    void ReturnNow();

    eng::ParticleSystem* _system = nullptr;
    // The follow of a following effect (looked up once, not every frame), or nothing.
    eng::WeakRef<FollowWorldSpaceObject> _follower;
    bool _inUse = false;
    bool _returnScheduled = false;
};

}  // namespace kyv
