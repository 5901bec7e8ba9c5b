/*
 * Gives rotation, path and oscillation tweens their start-up and writing steps. Startup reads the
 * current value and prepares the end angles, path or shake offsets; Apply then turns the loop
 * position into an eased fraction and writes the result. Startup must therefore come before Apply.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/log/Log.h"

namespace eng::detail {
namespace {

// The signed angle from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

void LogAccessorFailure(const char* what, const char* reason) {
    if (reason != nullptr) {
        Log::ErrorF("Tween {} failed: {}", what, reason);
    } else {
        Log::ErrorF("Tween {} failed", what);
    }
}

// Called from ValueTweener's Startup before `change` is computed. Going from 350 to 10 moves the
// end to 370, a turn of 20 instead of -340. Relative turns are left alone, or a spin by 720 would
// shrink to nothing.
void RotationTweener::AdjustEnds() {
    if (mode != RotateMode::Fast || relative) {
        return;
    }
    endValue = {startValue.x + DeltaAngle(startValue.x, endValue.x),
                startValue.y + DeltaAngle(startValue.y, endValue.y),
                startValue.z + DeltaAngle(startValue.z, endValue.z)};
}

void PathTweener::Startup() {
    const Vec3 start = ReadGuarded(getter, Vec3{});
    std::vector<Vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    for (const Vec3& w : waypoints) {
        // Relative waypoints are offsets from the start, not from one another: a start x of 1 with
        // offsets 2 and 3 gives 3 and 4.
        points.push_back(relative ? start + w : w);
    }
    path = TweenPath(std::move(points), pathType, resolution);
}

void PathTweener::Apply(int loop, double inLoop, CallbackMode /*mode*/) {
    if (!TargetGone()) {
        WriteGuarded(setter, path.Evaluate(EasedFraction(loop, inLoop)));
    }
}

Vec3 OscillationTweener::OffsetAt(float f) const {
    // Exactly zero at both ends, so the value settles on the origin without rounding residue.
    if (!(f > 0.0f) || f >= 1.0f) {
        return {};
    }
    if (kind == Kind::Punch) {
        const float swings = static_cast<float>(std::max(vibrato, 1));
        // With 10 swings and f = 0.05 the sine is 1 and the offset 95% of `amount`. At f = 0.15 it
        // is -1, giving -85% at elasticity 1 and none at 0.
        float wave = std::sin(f * swings * kPi);
        if (wave < 0.0f) {
            wave *= elasticity;
        }
        return amount * (wave * (1.0f - f));
    }
    if (shakePoints.size() < 2) {
        return {};
    }
    const float scaled = f * static_cast<float>(shakePoints.size() - 1);
    // The cap keeps index + 1 within the list.
    const auto index = std::min(static_cast<std::size_t>(scaled), shakePoints.size() - 2);
    return Vec3::Lerp(shakePoints[index], shakePoints[index + 1],
                      scaled - static_cast<float>(index));
}

void OscillationTweener::Startup() {
    origin = ReadGuarded(getter, Vec3{});
    if (kind != Kind::Shake) {
        return;
    }
    // Offsets that swing to the other side each time, turned by up to `randomness` degrees
    // away from a straight reversal; the path starts and ends at the origin.
    const int shakes = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    shakePoints.assign(1, Vec3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int k = 0; k < shakes; ++k) {
        // With 5 shakes the strengths fall 1, 0.8, 0.6, 0.4, 0.2.
        const float strength = fadeOut ? 1.0f - static_cast<float>(k) / shakes : 1.0f;
        const float radians = angle * kDegToRad;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        shakePoints.push_back(Vec3{amount.x * c, amount.y * s, amount.z * c} * strength);
        angle += 180.0f + Random::Range(-spread, spread);
    }
    shakePoints.push_back(Vec3{});
}

// Writes origin plus offset rather than adding to the current value, so offsets never pile up.
void OscillationTweener::Apply(int loop, double inLoop, CallbackMode /*mode*/) {
    if (!TargetGone()) {
        WriteGuarded(setter, origin + OffsetAt(EasedFraction(loop, inLoop)));
    }
}

}  // namespace eng::detail
