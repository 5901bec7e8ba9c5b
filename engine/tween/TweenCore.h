#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace eng {

class Object;

// What a tween does at the end of each loop: start again, play back, or start again from
// where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// Which callbacks a move along the timeline fires: all of them, all but the callbacks
// inserted into sequences, or none (rewinds).
enum class CallbackMode { All, SkipInserted, None };

// Runs a user callback; an exception is logged and ends only that callback.
void InvokeGuarded(const std::function<void()>& callback, const char* what);

// The timeline shared by single tweens and sequences. A tween is a position on
// [0, delay + loops * duration]; Goto moves it there, firing what was crossed. Values start
// from what the target holds when the tween first passes its delay.
class TweenCore {
  public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Hot state first: the per-frame pass reads these.
    TweenCore* parent = nullptr;  // the sequence this tween is nested in
    double position = 0.0;
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1: endless
    int completedLoops = 0;
    // Bumped by every move or kill asked from outside, so that a move interrupted by a
    // callback that moved the tween again stops where it is.
    unsigned serial = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool fresh = true;  // not yet seen by a manager pass
    bool autoKill = true;
    bool unscaledTime = false;
    bool fixedStep = false;
    bool relative = false;
    // Set when the target is a scene object: the tween stops once it is gone.
    const Object* targetObject = nullptr;
    std::weak_ptr<void> targetLife;
    const void* targetKey = nullptr;

    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onStart;
    std::function<void()> onKill;
    TweenId id;

    virtual bool IsSequence() const { return false; }
    bool Endless() const { return loops < 0; }
    double FullDuration() const;  // infinite when endless
    double Span() const { return delay + FullDuration(); }
    bool TargetGone() const;
    void SetTarget(const Object* object);
    void SetTargetKey(const void* key);
    TweenCore& Root();
    const TweenCore& Root() const;

    void Goto(double t, CallbackMode mode);
    // Back to the start (or the end of the delay) without callbacks; the tween plays again.
    void Restart(bool includeDelay);
    // Jumps to the end; an endless tween finishes its running loop.
    void Complete(bool withCallbacks);
    void Kill(bool complete);

    // Settles anything that depends on the set-up (sequences measure themselves).
    virtual void Prepare() {}

  protected:
    // The eased fraction of loop `loop` at `inLoop` seconds into it.
    float EasedFraction(int loop, double inLoop) const;
    bool Aborted(unsigned token) const;

    // The tween starts: values are read from the target.
    virtual void Startup() = 0;
    // Shows the state at `inLoop` seconds into loop `loop`.
    virtual void Apply(int loop, double inLoop, CallbackMode mode) = 0;
    // Loop `loop` ended while moving forward (sequences play their items to its end).
    virtual void FinishLoop(int /*loop*/, CallbackMode /*mode*/) {}
    // Loop `loop` begins while moving forward (sequences rewind their items).
    virtual void BeginLoop(int /*loop*/) {}
    virtual void Rewound() {}

  private:
    bool completing_ = false;

    void Fire(const std::function<void()>& callback, CallbackMode mode, const char* what);
    void Split(double local, int& loop, double& inLoop) const;
};

}  // namespace detail
}  // namespace eng
