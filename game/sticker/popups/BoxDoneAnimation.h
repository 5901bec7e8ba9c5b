#pragma once

#include <string>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class SkeletalRig;
class TrackEntry;
}  // namespace eng

namespace kyv {

// Plays one animation of a world-space skeleton, waits, and plays it again, for as long as
// its object is active.
class BoxDoneAnimation : public eng::Component {
  public:
    eng::WeakRef<eng::SkeletalRig> skeleton;
    std::string animationName = "idle";
    float delayBetweenLoops = 3.0f;

    void StartLoop();
    void PlayOnce();
    bool IsPlaying() const { return _isPlaying; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnAnimationComplete(const eng::TrackEntry& entry);
    eng::Task<void> PlayAfterDelay();

    bool _isPlaying = false;
    eng::CoroutineHandle pending_;
    eng::WeakRef<eng::SkeletalRig> subscribed_;
};

}  // namespace kyv
