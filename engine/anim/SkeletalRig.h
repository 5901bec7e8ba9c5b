#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

// A world-space animated skeleton on a scene object. With no skeletal art to draw, the pose
// of the playing animations moves the object itself: the bone offset, rotation and scale are
// added on top of wherever other code (tweens, physics) puts the transform, and the tint is
// handed to a renderer through the tint seam.
//
// Each frame: Update advances the animation state (notifications go out here) and poses the
// skeleton; LateUpdate applies the pose to the transform.
class SkeletalRig : public Component {
  public:
    SkeletalRig() = default;
    explicit SkeletalRig(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    // Set-up read by Initialize: skin and animation to start with.
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    // Plays on unscaled time (UI that animates while the game's time is stopped).
    bool unscaledTime = false;

    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return data_; }
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    // Builds the skeleton and a fresh animation state from the data. Without `overwrite` a
    // valid rig is left as it is. Listeners of a replaced state are gone with it.
    void Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }

    // nullptr until the rig is valid.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }

    Color color() const { return skeleton_ ? skeleton_->color() : Color::White(); }
    void SetColor(Color color);
    void SetAlpha(float alpha);
    // Told the skeleton's effective colour whenever it changes (a sprite binds here).
    void SetTintSink(std::function<void(const Color&)> sink);

    // Applies the skeleton's pose to the transform now (LateUpdate does this every frame).
    void ApplyPose();

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void RemoveAppliedPose();

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::function<void(const Color&)> tintSink_;
    Color lastTint_ = Color::White();
    bool tintSent_ = false;
    // What the pose added to the transform the last time, taken off before adding anew.
    BonePose applied_;
    Vec3 restScale_{1.0f, 1.0f, 1.0f};
    bool poseApplied_ = false;
};

// The same runtime drawn inside a UI canvas.
class SkeletalGraphic : public SkeletalRig {
  public:
    using SkeletalRig::SkeletalRig;
};

}  // namespace eng
