/*
 * Drives a scene object from an animation state: Update advances the state and poses the skeleton,
 * LateUpdate adds that pose to the transform and sends the tint. applied_ records what the
 * transform currently carries, so the pose can be changed or taken off by differences while moves
 * by other code are kept. Whenever poseApplied_ is false, applied_ is the identity pose.
 */
#include "engine/anim/SkeletalRig.h"

#include "engine/app/Time.h"
#include "engine/scene/Transform.h"

namespace eng {

void SkeletalRig::Initialize(bool overwrite) {
    if (valid() && !overwrite) {
        return;
    }
    // Takes the old pose off first; otherwise the object would keep it when the new data is null.
    RemoveAppliedPose();
    skeleton_.reset();
    state_.reset();
    tintSent_ = false;
    if (!data_) {
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    if (!initialSkinName.empty()) {
        skeleton_->SetSkin(initialSkinName);
    }
    if (!startingAnimation.empty()) {
        state_->SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletalRig::SetColor(Color color) {
    if (skeleton_) {
        skeleton_->SetColor(color);
    }
}

void SkeletalRig::SetAlpha(float alpha) {
    if (skeleton_) {
        skeleton_->SetAlpha(alpha);
    }
}

void SkeletalRig::SetTintSink(std::function<void(const Color&)> sink) {
    tintSink_ = std::move(sink);
    // Makes the next ApplyPose send the tint to the new sink even if the colour has not changed.
    tintSent_ = false;
}

void SkeletalRig::Awake() {
    Initialize(false);
}

void SkeletalRig::Update() {
    if (!valid()) {
        return;
    }
    const float delta = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    state_->Update(delta * timeScale);
    state_->Apply(*skeleton_);
}

void SkeletalRig::LateUpdate() {
    ApplyPose();
}

void SkeletalRig::OnDisable() {
    RemoveAppliedPose();
}

void SkeletalRig::RemoveAppliedPose() {
    if (!poseApplied_) {
        return;
    }
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() - applied_.offset);
    Vec3 euler = t.localEulerAngles();
    euler.z -= applied_.rotation;
    t.SetLocalEulerAngles(euler);
    // The scale goes in as an offset from the rest scale: rest 2 and pose 1.1 added 0.2, so 2.2
    // goes back to 2.
    const Vec3 scaleOffset = Vec3::Scale(restScale_, applied_.scale - Vec3::One());
    t.SetLocalScale(t.localScale() - scaleOffset);
    applied_ = BonePose{};
    poseApplied_ = false;
}

void SkeletalRig::ApplyPose() {
    if (!valid()) {
        return;
    }
    Transform& t = transform();
    if (!poseApplied_) {
        // Taken only while no pose is on the transform, since later the local scale includes the
        // pose's own share.
        restScale_ = t.localScale();
    }
    const BonePose& pose = skeleton_->bones();
    if (!poseApplied_ || !(pose == applied_)) {
        // Only the change since the last frame is applied, so others' moves are kept.
        const Vec3 oldScaleOffset = Vec3::Scale(restScale_, applied_.scale - Vec3::One());
        const Vec3 newScaleOffset = Vec3::Scale(restScale_, pose.scale - Vec3::One());
        t.SetLocalPosition(t.localPosition() + (pose.offset - applied_.offset));
        Vec3 euler = t.localEulerAngles();
        euler.z += pose.rotation - applied_.rotation;
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(t.localScale() + (newScaleOffset - oldScaleOffset));
        applied_ = pose;
        poseApplied_ = true;
    }
    const Color tint = skeleton_->EffectiveColor();
    if (tintSink_ && (!tintSent_ || !(tint == lastTint_))) {
        tintSent_ = true;
        lastTint_ = tint;
        tintSink_(tint);
    }
}

}  // namespace eng
