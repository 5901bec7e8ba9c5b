/*
 * Holds the process's single set of frame times. The frame loop writes it through MutableState,
 * and the getters read the same object, so a value changed during a frame is seen at once.
 */
#include "engine/app/Time.h"

#include <algorithm>

namespace eng {

Time::State& Time::MutableState() {
    static State state;
    return state;
}

float Time::deltaTime() {
    const State& s = MutableState();
    // With the defaults, a fixed step reads 0.02 s here even when the frame itself took 0.0167 s.
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return MutableState().unscaledDeltaTime;
}
float Time::timeScale() {
    return MutableState().timeScale;
}
void Time::SetTimeScale(float scale) {
    MutableState().timeScale = std::max(0.0f, scale);
}
double Time::time() {
    return MutableState().time;
}
double Time::unscaledTime() {
    return MutableState().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return MutableState().realtime;
}
std::int64_t Time::frameCount() {
    return MutableState().frameCount;
}
float Time::fixedDeltaTime() {
    return MutableState().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The frame loop divides by this value and subtracts it once a step, so it must stay above
    // zero.
    MutableState().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::maximumDeltaTime() {
    return MutableState().maximumDeltaTime;
}
int Time::targetFrameRate() {
    return MutableState().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    MutableState().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    return MutableState().inFixedStep;
}
void Time::Reset() {
    MutableState() = State{};
}

}  // namespace eng
