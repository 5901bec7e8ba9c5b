#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweeners.h"

namespace eng {

class Object;
class Scene;

// Runs the scene's tweens: made here, stepped once per frame after late update (or in each
// fixed step when asked), on scaled time unless a tween asks for unscaled time. A new tween
// starts in the first pass after it was made: it reads its start value then and moves from
// the next pass on. Finished tweens are killed unless auto-kill is off.
class TweenManager : public SceneSystem {
  public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;
    SystemPhase phase() const override { return SystemPhase::Tweens; }

    // The scene's manager, made on first use.
    static TweenManager& Of(Scene& scene);

    // Any value through a getter and a setter, from the value read at the start to `end`.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
             float duration);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
             float duration);
    // The alpha of a colour, leaving its other channels as the target holds them.
    Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                  float duration);
    // Euler angles in degrees.
    Tween ToRotation(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endEuler,
                     float duration, RotateMode mode = RotateMode::Fast);
    // From the value at the start through every waypoint, at even speed.
    Tween ToPath(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                 std::vector<Vec3> waypoints, float duration, PathType type = PathType::CatmullRom,
                 int resolution = 10);
    // A punch towards start + `punch` that swings back and forth (`vibrato` half-swings)
    // and settles on the start; `elasticity` 0..1 sets how far it swings back past it.
    Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                float duration, int vibrato = 10, float elasticity = 1.0f);
    // Random offsets within `strength` around the start, `vibrato` shakes per second, each
    // turned up to `randomness` degrees from a straight reversal, fading out when asked.
    Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength,
                float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Calls `callback` after `delay` seconds.
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);
    Sequence NewSequence();

    // Bulk controls over the tweens (not those nested in sequences) with an id or a target.
    // Each returns how many tweens it acted on.
    int Kill(const TweenId& id, bool complete = false);
    int Complete(const TweenId& id, bool withCallbacks = true);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    int Restart(const TweenId& id, bool includeDelay = true);
    bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying = false) const;
    std::vector<Tween> TweensWithId(const TweenId& id) const;

    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int CompleteTarget(const Object* target, bool withCallbacks = true);
    int CompleteTarget(const void* target, bool withCallbacks = true);
    int PauseTarget(const void* target);
    int PlayTarget(const void* target);
    bool IsTweeningTarget(const void* target, bool alsoCheckIfPlaying = false) const;
    std::vector<Tween> TweensOfTarget(const void* target) const;

    int KillAll(bool complete = false);
    // Tweens alive and not nested in a sequence.
    std::size_t ActiveTweenCount() const;

    // The ease of new tweens that name none (OutQuad at first).
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? kDefaultEase : ease; }
    bool defaultAutoKill() const { return defaultAutoKill_; }
    void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }

    // One pass over the frame tweens, with the frame's scaled and unscaled seconds.
    void Advance(float scaledDelta, float unscaledDelta);
    // One pass over the fixed-step tweens.
    void AdvanceFixed(float fixedDelta);

    void FixedStep(float fixedDeltaTime) override;
    void AfterLateUpdate() override;

  private:
    template <typename Core>
    std::shared_ptr<Core> Make(float duration);
    void Step(bool fixedPass, float scaledDelta, float unscaledDelta);
    void Compact();
    template <typename Match, typename Act>
    int ForEachTopLevel(Match&& match, Act&& act);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = kDefaultEase;
    bool defaultAutoKill_ = true;
    int stepping_ = 0;
};

}  // namespace eng
