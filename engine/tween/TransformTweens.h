#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

namespace eng {

class Component;
class GameObject;
class Transform;

// Short-cuts for tweening a transform through its scene's tween manager. Every tween made
// here has the transform as its target, so it stops once the object is destroyed and can be
// killed or completed with the transform.

Tween MoveTo(Transform& transform, Vec3 end, float duration);
Tween MoveXTo(Transform& transform, float x, float duration);
Tween MoveYTo(Transform& transform, float y, float duration);
Tween LocalMoveTo(Transform& transform, Vec3 end, float duration);
Tween LocalMoveXTo(Transform& transform, float x, float duration);
Tween LocalMoveYTo(Transform& transform, float y, float duration);
// Local scale.
Tween ScaleTo(Transform& transform, Vec3 end, float duration);
Tween ScaleTo(Transform& transform, float uniform, float duration);
// Euler angles in degrees (z is the 2D rotation).
Tween RotateTo(Transform& transform, Vec3 endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform& transform, Vec3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// A move from where the transform is through the waypoints (world or local positions).
Tween PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration,
             PathType type = PathType::CatmullRom, int resolution = 10);
Tween LocalPathTo(Transform& transform, std::vector<Vec3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10);
// Punches and shakes of the local position, scale and rotation; they end where they began.
Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween ShakePosition(Transform& transform, Vec3 strength, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, Vec3 strength, float duration, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, Vec3 strength, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// Kills (or completes) the tweens targeted at a component or scene object, through the
// manager of its scene; returns how many there were.
int KillTweens(const Component& target, bool complete = false);
int KillTweens(const GameObject& target, bool complete = false);
int CompleteTweens(const Component& target, bool withCallbacks = true);
int CompleteTweens(const GameObject& target, bool withCallbacks = true);

}  // namespace eng
