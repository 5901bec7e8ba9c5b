#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"

namespace eng {

namespace detail {
class SequenceCore;
}

// The controls shared by tween and sequence handles. A handle refers to its tween without
// owning it: once the tween was killed (or its manager went) every control is a no-op and
// the queries answer "not active". Set-up calls return the handle for chaining.
template <typename Self>
class TweenHandle {
  public:
    // Alive: not killed (a finished tween with auto-kill off stays alive).
    bool IsActive() const {
        auto core = core_.lock();
        return core && !core->Root().killed;
    }
    // Alive, not paused and not finished.
    bool IsPlaying() const {
        auto core = core_.lock();
        if (!core) {
            return false;
        }
        const detail::TweenCore& root = core->Root();
        return !root.killed && root.playing && !root.complete;
    }
    bool IsComplete() const {
        auto core = core_.lock();
        return core && !core->Root().killed && core->complete;
    }
    // Seconds played since the delay ended (all loops, or the running loop only).
    float Elapsed(bool includeLoops = true) const {
        auto core = core_.lock();
        if (!core) {
            return 0.0f;
        }
        double played = std::max(0.0, core->position - core->delay);
        if (!includeLoops && core->duration > 0.0) {
            played -= core->duration * core->completedLoops;
        }
        return static_cast<float>(std::max(0.0, played));
    }
    // Length of one loop, or of all loops (negative when endless).
    float Duration(bool includeLoops = true) const {
        auto core = core_.lock();
        if (!core) {
            return 0.0f;
        }
        core->Prepare();
        if (!includeLoops) {
            return static_cast<float>(core->duration);
        }
        return core->Endless() ? -1.0f : static_cast<float>(core->FullDuration());
    }
    int CompletedLoops() const {
        auto core = core_.lock();
        return core ? core->completedLoops : 0;
    }
    TweenId Id() const {
        auto core = core_.lock();
        return core ? core->id : TweenId{};
    }
    const void* Target() const {
        auto core = core_.lock();
        return core ? core->targetKey : nullptr;
    }

    Self& SetDelay(float seconds) {
        return Edit([&](detail::TweenCore& c) { c.delay = std::max(0.0f, seconds); });
    }
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        return Edit([&](detail::TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshoot;
        });
    }
    // Number of plays (-1: endless, 0 plays once) and what happens between them.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Edit([&](detail::TweenCore& c) {
            c.loops = loops < 0 ? -1 : std::max(1, loops);
            c.loopType = type;
        });
    }
    // Unscaled time ignores the game's time scale (pause menus, popups at time scale 0).
    Self& SetUpdate(bool unscaledTime) {
        return Edit([&](detail::TweenCore& c) { c.unscaledTime = unscaledTime; });
    }
    // Steps the tween in the fixed (physics) step instead of after late update.
    Self& SetUpdateInFixedStep(bool fixedStep = true) {
        return Edit([&](detail::TweenCore& c) { c.fixedStep = fixedStep; });
    }
    // With auto-kill off a finished tween stays alive (it can be restarted) until killed.
    Self& SetAutoKill(bool autoKill) {
        return Edit([&](detail::TweenCore& c) { c.autoKill = autoKill; });
    }
    // The end value counts from the start value.
    Self& SetRelative(bool relative = true) {
        return Edit([&](detail::TweenCore& c) { c.relative = relative; });
    }
    Self& SetId(TweenId id) {
        return Edit([&](detail::TweenCore& c) { c.id = std::move(id); });
    }
    // A scene object as target: kill and complete by target find the tween, and the tween
    // stops quietly once the object is destroyed.
    Self& SetTarget(const Object* target) {
        return Edit([&](detail::TweenCore& c) { c.SetTarget(target); });
    }
    Self& SetTarget(const Object& target) { return SetTarget(&target); }
    // Any other key (a pseudo target) that kill and complete by target can match.
    Self& SetTarget(const void* key) {
        return Edit([&](detail::TweenCore& c) { c.SetTargetKey(key); });
    }

    Self& OnStart(std::function<void()> callback) {
        return Edit([&](detail::TweenCore& c) { c.onStart = std::move(callback); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Edit([&](detail::TweenCore& c) { c.onUpdate = std::move(callback); });
    }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> callback) {
        return Edit([&](detail::TweenCore& c) { c.onStepComplete = std::move(callback); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Edit([&](detail::TweenCore& c) { c.onComplete = std::move(callback); });
    }
    Self& OnKill(std::function<void()> callback) {
        return Edit([&](detail::TweenCore& c) { c.onKill = std::move(callback); });
    }

    // Ends the tween where it is (or, with `complete`, at its end with its callbacks).
    void Kill(bool complete = false) const {
        if (auto core = core_.lock()) {
            core->Kill(complete);
        }
    }
    // Jumps to the end and runs the completion callback; `withCallbacks` false skips the
    // callbacks inserted into a sequence.
    void Complete(bool withCallbacks = true) const {
        if (auto core = core_.lock()) {
            core->Complete(withCallbacks);
        }
    }
    void Pause() const {
        if (auto core = core_.lock(); core && core->parent == nullptr) {
            core->playing = false;
        }
    }
    void Play() const {
        if (auto core = core_.lock(); core && core->parent == nullptr && !core->killed) {
            core->playing = true;
        }
    }
    void Restart(bool includeDelay = true) const {
        if (auto core = core_.lock()) {
            core->Restart(includeDelay);
        }
    }
    // Moves to `seconds` on the timeline (delay included), firing what lies between.
    void Goto(float seconds, bool andPlay = false) const {
        if (auto core = core_.lock(); core && core->parent == nullptr && !core->killed) {
            core->Goto(seconds, detail::CallbackMode::All);
            core->playing = andPlay;
        }
    }

    bool operator==(const TweenHandle& other) const {
        return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
    }

    // For the engine's own use.
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    template <typename F>
    Self& Edit(F&& edit) {
        if (auto core = core_.lock(); core && !core->killed) {
            edit(*core);
        }
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<detail::TweenCore> core_;
};

// A handle to one tween (or to a sequence seen as a tween).
class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

// A handle to a sequence: nested tweens and callbacks placed on one timeline. Items can be
// added until the sequence starts (the tween pass after it was made). Nested tweens belong
// to the sequence and are driven by it; their own controls do nothing.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}

    operator Tween() const { return Tween(core_); }

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);

  private:
    std::shared_ptr<detail::SequenceCore> Lock() const;
};

}  // namespace eng
