#include "game/core/animation/AnimationClipExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"

namespace kyv {
namespace {

// Equal to zero within the float comparison tolerance: below a millionth of the value's
// own size, and never below eight times the smallest positive float.
bool ApproximatelyZero(float value) {
    const float magnitude = std::fabs(value);
    return magnitude <
           std::max(0.000001f * magnitude, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

float AnimationClipExtensions::GetLengthUntilFirstEvent(const eng::AnimationClip* clip) {
    if (clip == nullptr) {
        return 0.0f;
    }
    if (clip->events.empty()) {
        return clip->length;
    }
    float earliest = clip->events.front().time;
    for (const eng::AnimationEvent& event : clip->events) {
        earliest = std::min(earliest, event.time);
    }
    return std::clamp(earliest, 0.0f, std::max(clip->length, 0.0f));
}

float AnimationClipExtensions::GetTimeAtFrame(const eng::AnimationClip* clip, int frame,
                                              float speed) {
    if (clip == nullptr || clip->frameRate <= 0.0f || ApproximatelyZero(speed)) {
        return 0.0f;
    }
    return static_cast<float>(frame) / clip->frameRate / speed;
}

}  // namespace kyv
