/*
 * Builds tweens that drive one property of a Transform through its own getter and setter. Each
 * function picks such a pair, wraps it in small lambdas and hands them to the TweenManager of the
 * transform's scene; Targeted then makes the transform the tween's target before the handle goes
 * back to the caller. VectorTween, AxisTween and Oscillate hold what the plain moves, the one-axis
 * moves, and the punches and shakes have in common, while rotations and paths call the manager
 * directly. The kill and complete functions pass an object's address to the manager found in the
 * same way.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

// Makers and the component versions of kill and complete share this lookup, so both go to the
// manager of the scene the component reports at the time of the call.
TweenManager& ManagerOf(const Component& component) {
    return TweenManager::Of(component.scene());
}

// The Transform pointer converts to const Object* in preference to const void*, so this picks the
// SetTarget overload that also stores the object's life token. With a void pointer the tween would
// hold a mere key and TargetGone could not report a destroyed transform.
Tween Targeted(Tween tween, Transform& transform) {
    tween.SetTarget(&transform);
    return tween;
}

// Taking the accessors as member pointers lets one body serve position, local position and local
// scale. The start value is not read here: the getter is only handed over, and the tween reads its
// target when it starts.
Tween VectorTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                  Vec3 end, float duration) {
    // Both lambdas copy this bare pointer and outlive the call, so they must not run once the
    // transform is gone. Setting the transform as target is what lets the tween find that out.
    Transform* p = &t;
    return Targeted(ManagerOf(t).To([p, get] { return (p->*get)(); },
                                    [p, set](Vec3 v) { (p->*set)(v); }, end, duration),
                    t);
}

// One axis (0: x, 1: y) of a position, the others left as they are during the tween.
Tween AxisTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                int axis, float end, float duration) {
    Transform* p = &t;
    return Targeted(ManagerOf(t).To([p, get, axis] { return (p->*get)()[axis]; },
                                    [p, get, set, axis](float value) {
                                        // The whole vector is read again at every write instead of
                                        // being remembered from the start, so changes made
                                        // meanwhile to the other axes survive. With the position
                                        // at (1, 2, 3), an x value of 5 writes (5, 2, 3); if y has
                                        // become 7 by the next step, that 7 is kept. An x and a y
                                        // tween can therefore run side by side.
                                        Vec3 v = (p->*get)();
                                        v[axis] = value;
                                        (p->*set)(v);
                                    },
                                    end, duration),
                    t);
}

}  // namespace

Tween MoveTo(Transform& transform, Vec3 end, float duration) {
    return VectorTween(transform, &Transform::position, &Transform::SetPosition, end, duration);
}

// The target value is a single float, so the tween interpolates only x; the index 0 must match the
// axis order of Vec3.
Tween MoveXTo(Transform& transform, float x, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, 0, x, duration);
}

Tween MoveYTo(Transform& transform, float y, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, 1, y, duration);
}

Tween LocalMoveTo(Transform& transform, Vec3 end, float duration) {
    return VectorTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, end,
                       duration);
}

Tween LocalMoveXTo(Transform& transform, float x, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, 0, x,
                     duration);
}

Tween LocalMoveYTo(Transform& transform, float y, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, 1, y,
                     duration);
}

Tween ScaleTo(Transform& transform, Vec3 end, float duration) {
    return VectorTween(transform, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}

// The factor goes to all three axes, z included: 2 becomes (2, 2, 2), whatever the proportions
// were before.
Tween ScaleTo(Transform& transform, float uniform, float duration) {
    return ScaleTo(transform, Vec3{uniform, uniform, uniform}, duration);
}

// Angles go through ToRotation, not To, because the mode has to reach the manager along with the
// end angles. The accessors work on the world angles; LocalRotateTo differs only in using the
// local ones.
Tween RotateTo(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
    Transform* p = &transform;
    return Targeted(ManagerOf(transform).ToRotation([p] { return p->eulerAngles(); },
                                                    [p](Vec3 v) { p->SetEulerAngles(v); }, endEuler,
                                                    duration, mode),
                    transform);
}

Tween LocalRotateTo(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
    Transform* p = &transform;
    return Targeted(ManagerOf(transform).ToRotation([p] { return p->localEulerAngles(); },
                                                    [p](Vec3 v) { p->SetLocalEulerAngles(v); },
                                                    endEuler, duration, mode),
                    transform);
}

// The waypoints arrive by value and are moved on to the manager, so a caller passing a named
// vector keeps its own copy unchanged. The vector is empty or unspecified here after the move and
// must not be read again.
Tween PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
             int resolution) {
    Transform* p = &transform;
    return Targeted(ManagerOf(transform).ToPath([p] { return p->position(); },
                                                [p](Vec3 v) { p->SetPosition(v); },
                                                std::move(waypoints), duration, type, resolution),
                    transform);
}

Tween LocalPathTo(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                  int resolution) {
    Transform* p = &transform;
    return Targeted(ManagerOf(transform).ToPath([p] { return p->localPosition(); },
                                                [p](Vec3 v) { p->SetLocalPosition(v); },
                                                std::move(waypoints), duration, type, resolution),
                    transform);
}

namespace {

// Calls make once, straight away, with the manager and the two accessors, and targets the tween it
// returns. Punch and Shake take different arguments, so the caller's lambda supplies those and
// this part stays the same for both.
template <typename Make>
Tween Oscillate(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                Make&& make) {
    Transform* p = &t;
    return Targeted(
        make(
            ManagerOf(t), [p, get] { return (p->*get)(); }, [p, set](Vec3 v) { (p->*set)(v); }),
        t);
}

}  // namespace

Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    // The lambda captures the parameters by reference, which works because Oscillate runs it
    // before returning. It must not be stored for later.
    return Oscillate(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Punch(get, set, punch, duration, vibrato, elasticity);
                     });
}

Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Oscillate(transform, &Transform::localScale, &Transform::SetLocalScale,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Punch(get, set, punch, duration, vibrato, elasticity);
                     });
}

// The Euler angles are punched as a plain vector through Punch, so no RotateMode takes part,
// unlike in LocalRotateTo.
Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    return Oscillate(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Punch(get, set, punch, duration, vibrato, elasticity);
                     });
}

Tween ShakePosition(Transform& transform, Vec3 strength, float duration, int vibrato,
                    float randomness, bool fadeOut) {
    return Oscillate(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Shake(get, set, strength, duration, vibrato, randomness, fadeOut);
                     });
}

Tween ShakeScale(Transform& transform, Vec3 strength, float duration, int vibrato, float randomness,
                 bool fadeOut) {
    return Oscillate(transform, &Transform::localScale, &Transform::SetLocalScale,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Shake(get, set, strength, duration, vibrato, randomness, fadeOut);
                     });
}

Tween ShakeRotation(Transform& transform, Vec3 strength, float duration, int vibrato,
                    float randomness, bool fadeOut) {
    return Oscillate(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                     [&](TweenManager& m, auto get, auto set) {
                         return m.Shake(get, set, strength, duration, vibrato, randomness, fadeOut);
                     });
}

// The cast yields the same Object address that SetTarget stored as the key. A component pointer
// turned directly into a void pointer could differ if Object were not its first base.
int KillTweens(const Component& target, bool complete) {
    return ManagerOf(target).KillTarget(static_cast<const Object*>(&target), complete);
}

// The key is the game object's own address. Tweens made by the functions above carry the
// transform's address instead, so pass the transform to reach those.
int KillTweens(const GameObject& target, bool complete) {
    return TweenManager::Of(target.scene())
        .KillTarget(static_cast<const Object*>(&target), complete);
}

int CompleteTweens(const Component& target, bool withCallbacks) {
    return ManagerOf(target).CompleteTarget(static_cast<const Object*>(&target), withCallbacks);
}

int CompleteTweens(const GameObject& target, bool withCallbacks) {
    return TweenManager::Of(target.scene())
        .CompleteTarget(static_cast<const Object*>(&target), withCallbacks);
}

}  // namespace eng
