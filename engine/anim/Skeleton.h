#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/math/Vector.h"

namespace eng {

// The bone part of a pose: an offset, a rotation (degrees) and a scale factor that the
// component applies to its object on top of wherever other code puts it.
struct BonePose {
    Vec3 offset{};
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    bool operator==(const BonePose&) const = default;
};

// One instance of skeleton data: the current skin, the pose and the tint.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    const std::string& skinName() const { return skin_; }
    // Switches the skin by name ("" is the default skin). An unknown skin is logged and the
    // current one kept. The pose is not touched.
    bool SetSkin(std::string_view skin);

    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void SetBonesToSetupPose() { bones_ = BonePose{}; }
    // Slots back to their set-up state: fully shown.
    void SetSlotsToSetupPose() { slotAlpha_ = 1.0f; }

    const BonePose& bones() const { return bones_; }
    BonePose& mutableBones() { return bones_; }
    float slotAlpha() const { return slotAlpha_; }
    void SetSlotAlpha(float alpha) { slotAlpha_ = Clamp01(alpha); }

    // The tint of the whole skeleton (its alpha fades it).
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The tint with the slots' alpha applied: what a renderer draws.
    Color EffectiveColor() const { return color_.WithAlpha(color_.a * slotAlpha_); }

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    BonePose bones_;
    float slotAlpha_ = 1.0f;
    Color color_ = Color::White();
};

}  // namespace eng
