/*
 * Turns elapsed real time into steps of a pose index, and applies the resulting pose to the
 * transform that Awake picked.
 */
#include "game/content/popups/SpinningLoadingBar_2.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace kyv {

std::array<eng::Vec3, 12> SpinningLoadingBar_2::MakeRotations() {
    std::array<eng::Vec3, 12> poses{};
    for (int k = 0; k < 12; ++k) {
        poses[static_cast<std::size_t>(k)] = {0.0f, 0.0f, 30.0f * static_cast<float>(k)};
    }
    return poses;
}

void SpinningLoadingBar_2::Awake() {
    cachedTransform = jigglyMovement ? &transform() : transform().Find("Overlay");
    nextFrameTime = eng::Time::realtimeSinceStartup() + animationDelay;
}

void SpinningLoadingBar_2::Update() {
    if (animationDelay <= 0.0f) {
        return;  // a step of no time would never catch up
    }
    const double now = eng::Time::realtimeSinceStartup();
    const int count = static_cast<int>(rotations.size());
    bool stepped = false;
    while (now >= nextFrameTime) {
        // Adding the delay to the due time, not to now, keeps the pace even after a slow frame.
        // With a delay of 0.1, a frame 0.25 seconds past the due time takes three steps, and just
        // the last pose is applied.
        nextFrameTime += animationDelay;
        // Adding count keeps the remainder from going negative: clockwise from 0 gives (0 - 1 +
        // 12) % 12 = 11.
        index = clockwise ? (index - 1 + count) % count : (index + 1) % count;
        stepped = true;
    }
    if (stepped && cachedTransform != nullptr) {
        cachedTransform->SetLocalEulerAngles(rotations[static_cast<std::size_t>(index)]);
    }
}

}  // namespace kyv
