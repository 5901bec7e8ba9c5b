/*
 * Repeats an animation with a pause between runs by chaining events instead of looping the track.
 * PlayOnce starts it unlooped, its completion starts PlayAfterDelay, and that calls PlayOnce
 * again. _isPlaying guards the chain, and OnDisable clears it, detaches the handler and stops the
 * waiting coroutine.
 */
#include "game/sticker/popups/BoxDoneAnimation.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletalRig.h"
#include "engine/async/Waits.h"

namespace kyv {

void BoxDoneAnimation::OnEnable() {
    if (eng::SkeletalRig* rig = skeleton.Get(); rig != nullptr && rig->animationState()) {
        rig->animationState()->complete.Add({this, &BoxDoneAnimation::OnAnimationComplete});
        // Remembers the rig that was subscribed to, so OnDisable detaches from that one even if
        // skeleton has been pointed elsewhere since.
        subscribed_ = skeleton;
    }
    StartLoop();
}

void BoxDoneAnimation::OnDisable() {
    if (eng::SkeletalRig* rig = subscribed_.Get(); rig != nullptr && rig->animationState()) {
        rig->animationState()->complete.Remove({this, &BoxDoneAnimation::OnAnimationComplete});
    }
    subscribed_ = {};
    StopCoroutine(pending_);
    pending_ = {};
    _isPlaying = false;
}

void BoxDoneAnimation::StartLoop() {
    if (_isPlaying) {
        return;
    }
    _isPlaying = true;
    PlayOnce();
}

void BoxDoneAnimation::PlayOnce() {
    if (eng::SkeletalRig* rig = skeleton.Get(); rig != nullptr && rig->animationState()) {
        rig->animationState()->SetAnimation(0, animationName, false);
    }
}

void BoxDoneAnimation::OnAnimationComplete(const eng::TrackEntry& entry) {
    // Completions of other animations on the same rig must not start an extra wait.
    if (!_isPlaying || entry.animationName() != animationName) {
        return;
    }
    pending_ = StartCoroutine(PlayAfterDelay());
}

eng::Task<void> BoxDoneAnimation::PlayAfterDelay() {
    co_await eng::WaitForSeconds(delayBetweenLoops);
    if (_isPlaying) {
        PlayOnce();
    }
}

}  // namespace kyv
