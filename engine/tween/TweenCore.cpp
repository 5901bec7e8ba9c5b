/*
 * Moves a tween along its timeline and fires the callbacks it crosses. Goto does the work: it
 * settles the length, starts the tween once the delay has passed, closes the loops crossed,
 * applies the new state and reports completion, while Restart, Complete and Kill are built around
 * it. User callbacks may move or kill the same tween, so Goto takes the root's serial as a token
 * and checks it after each step that can run them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace eng::detail {
namespace {
constexpr double kEndSnap = 1e-6;
}  // namespace

void InvokeGuarded(const std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (const std::exception& e) {
        Log::ErrorF("Tween {} failed: {}", what, e.what());
    } catch (...) {
        Log::ErrorF("Tween {} failed", what);
    }
}

double TweenCore::FullDuration() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return duration * static_cast<double>(std::max(loops, 0));
}

bool TweenCore::TargetGone() const {
    // The life token is tested first, so the object is not touched once its memory may be gone. A
    // tween with a plain key has no targetObject and is not reported as gone.
    return targetObject != nullptr && (targetLife.expired() || targetObject->IsDestroyed());
}

void TweenCore::SetTarget(const Object* object) {
    targetKey = object;
    targetObject = object;
    targetLife = object != nullptr ? object->LifeToken() : std::weak_ptr<void>();
}

void TweenCore::SetTargetKey(const void* key) {
    targetKey = key;
    targetObject = nullptr;
    targetLife.reset();
}

TweenCore& TweenCore::Root() {
    TweenCore* core = this;
    while (core->parent != nullptr) {
        core = core->parent;
    }
    return *core;
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* core = this;
    while (core->parent != nullptr) {
        core = core->parent;
    }
    return *core;
}

// Looks at the root because a nested tween is driven by its outermost sequence: killing or moving
// that one must also stop the nested move.
bool TweenCore::Aborted(unsigned token) const {
    const TweenCore& root = Root();
    return root.killed || root.serial != token;
}

float TweenCore::EasedFraction(int loop, double inLoop) const {
    // A tween of no length counts as finished. Yoyo mirrors the odd loops before easing: 0.5
    // seconds into loop 1 of length 2 gives 0.25, turned into 0.75.
    double f = duration > 0.0 ? inLoop / duration : 1.0;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) {
        f = 1.0 - f;
    }
    return EvaluateEase(ease, static_cast<float>(f), overshoot);
}

void TweenCore::Fire(const std::function<void()>& callback, CallbackMode mode, const char* what) {
    // SkipInserted still runs the tween's own callbacks; only None silences them.
    if (mode != CallbackMode::None) {
        InvokeGuarded(callback, what);
    }
}

// Needs a duration above zero. With duration 2 and 3 loops, 5 gives loop 2 at 1 second, while the
// very end, 6, gives loop 2 at 2 seconds and not a fourth loop at 0.
void TweenCore::Split(double local, int& loop, double& inLoop) const {
    if (!Endless() && local >= FullDuration()) {
        loop = std::max(loops - 1, 0);
        inLoop = duration;
        return;
    }
    const double whole = std::floor(local / duration);
    loop = whole >= static_cast<double>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(whole);
    inLoop = std::clamp(local - whole * duration, 0.0, duration);
}

void TweenCore::Goto(double t, CallbackMode mode) {
    // Only a root counts up. A nested move must not change the serial, or it would abort the
    // sequence driving it.
    if (parent == nullptr) {
        ++serial;
    }
    const unsigned token = Root().serial;
    if (!started) {
        // Must come before Span is used, since a sequence works out its duration here.
        Prepare();
    }
    // A tween of no length cannot loop: it ends at once.
    if (duration <= 0.0 && Endless()) {
        loops = 1;
    }
    t = std::max(0.0, t);
    if (!Endless() && t > Span() - kEndSnap) {
        // Frame times summed in floats may fall a hair short of the end.
        t = Span();
    }
    const double previous = position;
    position = t;

    if (t < delay) {
        // Moved back into the delay, a started tween shows its first frame; one not yet started
        // leaves the target alone.
        if (started) {
            completedLoops = 0;
            Apply(0, 0.0, mode);
        }
        complete = false;
        return;
    }
    if (!started) {
        started = true;
        completedLoops = 0;
        Startup();
        if (Aborted(token)) {
            return;
        }
        Fire(onStart, mode, "start callback");
        if (Aborted(token)) {
            return;
        }
    }

    const double local = t - delay;
    const double previousLocal = std::max(0.0, previous - delay);
    int loop = 0;
    double inLoop = 0.0;
    if (duration > 0.0) {
        int previousLoop = 0;
        double previousInLoop = 0.0;
        Split(previousLocal, previousLoop, previousInLoop);
        Split(local, loop, inLoop);
        if (loop > previousLoop) {
            // Every crossed loop is closed in order, however long the step. With duration 2 and 3
            // loops, going from 1 to 5 finishes loops 0 and 1, then applies loop 2 at 1 second.
            for (int k = previousLoop; k < loop; ++k) {
                FinishLoop(k, mode);
                if (Aborted(token)) {
                    return;
                }
                completedLoops = k + 1;
                Fire(onStepComplete, mode, "loop callback");
                if (Aborted(token)) {
                    return;
                }
                BeginLoop(k + 1);
                if (Aborted(token)) {
                    return;
                }
            }
        } else if (loop < previousLoop) {
            completedLoops = loop;
        }
    } else {
        loop = std::max(loops - 1, 0);
    }

    Apply(loop, inLoop, mode);
    if (Aborted(token)) {
        return;
    }
    Fire(onUpdate, mode, "update callback");
    if (Aborted(token)) {
        return;
    }
    if (!Endless() && local >= FullDuration()) {
        // The flag keeps a second move to the end from firing these again. The last loop is
        // reported here because Split never goes past its index.
        if (!complete) {
            complete = true;
            completedLoops = loops;
            Fire(onStepComplete, mode, "loop callback");
            if (Aborted(token)) {
                return;
            }
            Fire(onComplete, mode, "complete callback");
        }
    } else {
        complete = false;
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || parent != nullptr) {
        return;
    }
    Goto(includeDelay ? 0.0 : delay, CallbackMode::None);
    // A tween of zero length is already at its end, so Goto may just have marked it complete;
    // clearing this lets it finish again.
    complete = false;
    completedLoops = 0;
    playing = true;
    Rewound();
}

void TweenCore::Complete(bool withCallbacks) {
    // A callback of the jump asking to complete again would never end.
    if (killed || parent != nullptr || completing_) {
        return;
    }
    completing_ = true;
    if (Endless()) {
        // Gives an endless tween a reachable end: after 3 completed loops it becomes 4, the end of
        // the running one.
        loops = std::max(1, completedLoops + 1);
    }
    Goto(Span(), withCallbacks ? CallbackMode::All : CallbackMode::SkipInserted);
    completing_ = false;
    // Callbacks during the jump may have killed the tween or moved it away from its end, so both
    // are checked again.
    if (!killed && complete && autoKill) {
        Kill(false);
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (killed || parent != nullptr) {
        return;
    }
    if (completeFirst) {
        const bool keep = autoKill;
        // Keeps Complete from killing the tween itself, so that the kill happens below.
        autoKill = false;
        Complete(true);
        autoKill = keep;
        if (killed) {
            return;
        }
    }
    // Set before the callback runs, so a Kill called from onKill returns at once.
    killed = true;
    playing = false;
    ++serial;
    InvokeGuarded(onKill, "kill callback");
}

}  // namespace eng::detail
