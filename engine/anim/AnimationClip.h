#pragma once

#include <string>
#include <vector>

namespace eng {

// A marker inside a keyframed animation: a named call at a time (seconds from the start).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// The timing of a keyframed animation: its length in seconds, its sampling rate and its
// event markers. Only the timing is held; curves are played by the components that own
// them.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    float frameRate = 60.0f;
    std::vector<AnimationEvent> events;
};

}  // namespace eng
