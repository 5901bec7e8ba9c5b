/*
 * Creates tween cores, keeps them in one shared list and moves them on each pass. The factories
 * take a core from Make, which lists it at once, then fill in accessors and end values and wrap it
 * in a Tween or Sequence. Frame and fixed passes both run Step over that list, each taking only
 * the cores whose fixedStep fits. Bulk controls filter the same list through ForEachTopLevel.
 * Killed and nested cores stay listed until Compact, which must not run while Step is walking the
 * list by index.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/app/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tween/SequenceCore.h"

namespace eng {

using detail::TweenCore;

TweenManager::TweenManager(Scene& scene) : SceneSystem(scene) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(Scene& scene) {
    return scene.GetOrAddSystem<TweenManager>();
}

// The core is listed before its caller has filled it, which is fine because no pass runs until the
// factory returns. A negative duration becomes 0, and so does NaN, as std::max keeps its first
// argument when the comparison fails.
template <typename Core>
std::shared_ptr<Core> TweenManager::Make(float duration) {
    auto core = std::make_shared<Core>();
    core->duration = std::max(0.0f, duration);
    core->ease = defaultEase_;
    core->autoKill = defaultAutoKill_;
    tweens_.push_back(core);
    return core;
}

namespace {

// Nothing is read through the getter here; the start value is taken in Startup, so changes made
// between creation and the first pass are respected.
template <typename T>
std::shared_ptr<detail::ValueTweener<T>> Fill(std::shared_ptr<detail::ValueTweener<T>> core,
                                              std::function<T()> getter,
                                              std::function<void(T)> setter, T end) {
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    return core;
}

}  // namespace

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return Tween(Fill(Make<detail::ValueTweener<float>>(duration), std::move(getter),
                      std::move(setter), end));
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
    return Tween(Fill(Make<detail::ValueTweener<Vec2>>(duration), std::move(getter),
                      std::move(setter), end));
}

Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
    return Tween(Fill(Make<detail::ValueTweener<Vec3>>(duration), std::move(getter),
                      std::move(setter), end));
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return Tween(Fill(Make<detail::ValueTweener<Color>>(duration), std::move(getter),
                      std::move(setter), end));
}

// Wraps the colour accessors in float ones and reuses the float tween. The write reads the colour
// afresh each time, so changes that other code makes to r, g or b during the tween survive.
Tween TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                            float endAlpha, float duration) {
    auto read = [getter] { return getter ? getter().a : 0.0f; };
    auto write = [getter, setter](float alpha) {
        // The wrapping lambdas are never empty, so the empty checks in ReadGuarded and
        // WriteGuarded can't see a missing accessor inside them; it has to be tested here.
        if (!getter || !setter) {
            return;
        }
        Color c = getter();
        c.a = alpha;
        setter(c);
    };
    // An exception thrown by the colour getter during a write is caught by WriteGuarded, and so is
    // logged as a setter failure.
    return To(std::move(read), std::move(write), endAlpha, duration);
}

// The end angles are stored as given; RotationTweener::AdjustEnds changes them for the short way
// round once the start angles are known.
Tween TweenManager::ToRotation(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                               Vec3 endEuler, float duration, RotateMode mode) {
    auto core = Make<detail::RotationTweener>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endEuler;
    core->mode = mode;
    return Tween(core);
}

// Only the raw waypoints are stored. The path itself is built in PathTweener::Startup, because its
// first point is the value read then.
Tween TweenManager::ToPath(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                           std::vector<Vec3> waypoints, float duration, PathType type,
                           int resolution) {
    auto core = Make<detail::PathTweener>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->waypoints = std::move(waypoints);
    core->pathType = type;
    core->resolution = std::max(1, resolution);
    return Tween(core);
}

Tween TweenManager::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          Vec3 punch, float duration, int vibrato, float elasticity) {
    auto core = Make<detail::OscillationTweener>(duration);
    core->kind = detail::OscillationTweener::Kind::Punch;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->amount = punch;
    core->vibrato = std::max(1, vibrato);
    core->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Replaces the default ease set by Make: OffsetAt already shapes the motion with a sine and a
    // falling strength, and another ease would space the swings unevenly.
    core->ease = Ease::Linear;
    return Tween(core);
}

// Stores the settings only; the random offsets are drawn in OscillationTweener::Startup, which
// also clamps `randomness` to 0..180.
Tween TweenManager::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          Vec3 strength, float duration, int vibrato, float randomness,
                          bool fadeOut) {
    auto core = Make<detail::OscillationTweener>(duration);
    core->kind = detail::OscillationTweener::Kind::Shake;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->amount = strength;
    core->vibrato = std::max(1, vibrato);
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    core->ease = Ease::Linear;
    return Tween(core);
}

// The wait is the delay of a tween with zero duration, and the callback is its onComplete. A
// negative delay counts as 0.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    auto core = Make<detail::EmptyTweener>(0.0f);
    core->delay = std::max(0.0f, delay);
    core->unscaledTime = unscaledTime;
    core->onComplete = std::move(callback);
    return Tween(core);
}

Sequence TweenManager::NewSequence() {
    auto core = Make<detail::SequenceCore>(0.0f);
    core->ease = Ease::Linear;
    return Sequence(core);
}

// Runs `act` on each live, unnested tween that matches and returns how many there were. Tweens
// made by callbacks meanwhile are not in the snapshot and are left alone, and the snapshot's
// shared pointers keep every core alive until the loop ends.
template <typename Match, typename Act>
int TweenManager::ForEachTopLevel(Match&& match, Act&& act) {
    // Callbacks may make or kill tweens: work on a snapshot.
    const std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    int count = 0;
    for (const auto& tween : snapshot) {
        // Tested at each turn, not when the snapshot is taken, so a tween killed by an earlier
        // tween's callback is neither acted on nor counted.
        if (tween->killed || tween->parent != nullptr || !match(*tween)) {
            continue;
        }
        act(*tween);
        ++count;
    }
    // Inside a pass, erasing would shift the entries under Step's index and make it skip tweens;
    // Step compacts when it finishes.
    if (stepping_ == 0) {
        Compact();
    }
    return count;
}

namespace {

// An unset id matches nothing; without that test it would equal the id of every untagged tween.
// The number 7 and the text "7" are different ids. The lambda refers to `id`, so it must not
// outlive the caller's argument.
auto WithId(const TweenId& id) {
    return [&id](const TweenCore& t) { return id.IsSet() && t.id == id; };
}
// A null target matches nothing, so tweens whose targetKey is null can't be hit by accident.
auto WithTarget(const void* target) {
    return [target](const TweenCore& t) { return target != nullptr && t.targetKey == target; };
}

}  // namespace

int TweenManager::Kill(const TweenId& id, bool complete) {
    return ForEachTopLevel(WithId(id), [complete](TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& id, bool withCallbacks) {
    return ForEachTopLevel(WithId(id),
                           [withCallbacks](TweenCore& t) { t.Complete(withCallbacks); });
}

// Clears only the playing flag, so position is kept and Play carries on from there. Tweens already
// paused are counted too.
int TweenManager::Pause(const TweenId& id) {
    return ForEachTopLevel(WithId(id), [](TweenCore& t) { t.playing = false; });
}

int TweenManager::Play(const TweenId& id) {
    return ForEachTopLevel(WithId(id), [](TweenCore& t) { t.playing = true; });
}

int TweenManager::Restart(const TweenId& id, bool includeDelay) {
    return ForEachTopLevel(WithId(id), [includeDelay](TweenCore& t) { t.Restart(includeDelay); });
}

// A paused tween, or a complete one that is still listed because auto-kill is off, counts unless
// `alsoCheckIfPlaying` is set.
bool TweenManager::IsTweening(const TweenId& id, bool alsoCheckIfPlaying) const {
    auto match = WithId(id);
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && t->parent == nullptr && match(*t) &&
               (!alsoCheckIfPlaying || (t->playing && !t->complete));
    });
}

std::vector<Tween> TweenManager::TweensWithId(const TweenId& id) const {
    std::vector<Tween> out;
    auto match = WithId(id);
    for (const auto& t : tweens_) {
        if (!t->killed && t->parent == nullptr && match(*t)) {
            out.emplace_back(t);
        }
    }
    return out;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // The cast selects the void overload; without it this function would call itself without end.
    return KillTarget(static_cast<const void*>(target), complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    return ForEachTopLevel(WithTarget(target), [complete](TweenCore& t) { t.Kill(complete); });
}

int TweenManager::CompleteTarget(const Object* target, bool withCallbacks) {
    return CompleteTarget(static_cast<const void*>(target), withCallbacks);
}

int TweenManager::CompleteTarget(const void* target, bool withCallbacks) {
    return ForEachTopLevel(WithTarget(target),
                           [withCallbacks](TweenCore& t) { t.Complete(withCallbacks); });
}

int TweenManager::PauseTarget(const void* target) {
    return ForEachTopLevel(WithTarget(target), [](TweenCore& t) { t.playing = false; });
}

int TweenManager::PlayTarget(const void* target) {
    return ForEachTopLevel(WithTarget(target), [](TweenCore& t) { t.playing = true; });
}

bool TweenManager::IsTweeningTarget(const void* target, bool alsoCheckIfPlaying) const {
    auto match = WithTarget(target);
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && t->parent == nullptr && match(*t) &&
               (!alsoCheckIfPlaying || (t->playing && !t->complete));
    });
}

std::vector<Tween> TweenManager::TweensOfTarget(const void* target) const {
    std::vector<Tween> out;
    auto match = WithTarget(target);
    for (const auto& t : tweens_) {
        if (!t->killed && t->parent == nullptr && match(*t)) {
            out.emplace_back(t);
        }
    }
    return out;
}

// Tweens that callbacks create while this runs survive, as they are not in the snapshot.
int TweenManager::KillAll(bool complete) {
    return ForEachTopLevel([](const TweenCore&) { return true; },
                           [complete](TweenCore& t) { t.Kill(complete); });
}

// Filters instead of returning the list's size, since killed and nested cores can linger until the
// next Compact.
std::size_t TweenManager::ActiveTweenCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const auto& t) { return !t->killed && t->parent == nullptr; }));
}

void TweenManager::Step(bool fixedPass, float scaledDelta, float unscaledDelta) {
    // A depth rather than a flag: a callback may call Advance and start a pass within this one,
    // and only the outermost may compact.
    ++stepping_;
    // Tweens made by callbacks during the pass join it (and start at once).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback that makes a tween can reallocate the list, and the
        // core must stay alive while Goto runs.
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->killed || tween->parent != nullptr || tween->fixedStep != fixedPass) {
            continue;
        }
        if (tween->TargetGone()) {
            // The target is gone: stop without touching it or running callbacks that might.
            tween->killed = true;
            tween->playing = false;
            continue;
        }
        // A tween paused before its first pass keeps `fresh`, so it still gets its zero-length
        // first step once played.
        if (!tween->playing || tween->complete) {
            continue;
        }
        // The first step has no length, because the frame's time passed before the tween began.
        // With frames of 0.02 s, a new tween goes to 0 in its first pass and to 0.02 in the
        // second.
        const double delta =
            tween->fresh ? 0.0 : (tween->unscaledTime ? unscaledDelta : scaledDelta);
        tween->fresh = false;
        tween->Goto(tween->position + delta, detail::CallbackMode::All);
        // `killed` is tested again because a callback run by Goto may have killed the tween
        // already.
        if (!tween->killed && tween->complete && tween->autoKill) {
            tween->Kill(false);
        }
    }
    --stepping_;
    if (stepping_ == 0) {
        Compact();
    }
}

// A tween put in a sequence gets its parent after Make listed it, so this is also where nested
// tweens leave the list.
void TweenManager::Compact() {
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent != nullptr; });
}

// Negative deltas become 0, so a pass can't move tweens backwards.
void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    Step(false, std::max(0.0f, scaledDelta), std::max(0.0f, unscaledDelta));
}

// Both clocks get the same delta, so unscaledTime makes no difference to a fixed-step tween.
void TweenManager::AdvanceFixed(float fixedDelta) {
    const float delta = std::max(0.0f, fixedDelta);
    Step(true, delta, delta);
}

void TweenManager::FixedStep(float fixedDeltaTime) {
    AdvanceFixed(fixedDeltaTime);
}

void TweenManager::AfterLateUpdate() {
    Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace eng
