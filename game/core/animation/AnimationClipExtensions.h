#pragma once

namespace eng {
struct AnimationClip;
}  // namespace eng

namespace kyv {

// Timings read off keyframed animation clips.
class AnimationClipExtensions {
  public:
    AnimationClipExtensions() = delete;

    // The clip's length without events; else the earliest event's time, clamped to
    // 0 .. length. 0 for a missing clip.
    static float GetLengthUntilFirstEvent(const eng::AnimationClip* clip);
    // frame / frame rate / speed; 0 for a missing clip, a frame rate of 0 or below, or a
    // speed that is approximately 0.
    static float GetTimeAtFrame(const eng::AnimationClip* clip, int frame, float speed);
};

}  // namespace kyv
