/*
 * Turns a screen size into the scale of a canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.0f;
    }
    // Blending logarithms balances opposite ratios: doubled width and halved height at match 0.5
    // give 1 and -1, hence scale 1.
    float logW = std::log2(screenWidth / referenceResolution_.x);
    float logH = std::log2(screenHeight / referenceResolution_.y);
    return std::pow(2.0f, Lerp(logW, logH, match_));
}

}  // namespace eng
