#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

// Sets the scale of the root canvas on the same object. With ScaleWithScreenSize the
// canvas is laid out in reference pixels: the scale follows the screen's width (match 0),
// its height (match 1) or a blend between them (logarithmic, as for any match in 0..1).
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Clamp01(match); }
    // Scale of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.0f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }

    // Canvas scale for a screen (or camera viewport) of this many pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace eng
