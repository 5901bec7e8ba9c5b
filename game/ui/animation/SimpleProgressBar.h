#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// A filled-image progress bar with an optional "{current}/{target}" caption. The fill
// moves to a new fraction over half a second, or at once when asked or while hidden.
class SimpleProgressBar : public BaseUIBehaviour {
  public:
    static constexpr float kFillSeconds = 0.5f;

    // The caption; may be empty.
    eng::WeakRef<eng::Text> txtProgress;
    // The bar; made a filled image when the object wakes.
    eng::WeakRef<eng::Image> progress;

    // Store both values, write the caption and fill to current / target. A target of 0 or
    // less has nothing left to reach: the bar is full when current is at least the target,
    // else empty, never an undefined fraction.
    virtual void SetProgress(int currentValue, int targetValue, bool isAnimate);
    virtual void SetProgress(float currentValue, float targetValue, bool isAnimate);
    // Fills to `value` (0..1; an undefined value counts as 0).
    virtual void SetProgress(float value, bool isAnimate);
    void SetActiveTxtProgress(bool active);

    eng::RectTransform* RectTransform();
    float currentProgress() const { return _currentProgress; }
    float currentValue() const { return _currentValue; }
    float targetValue() const { return _targetValue; }

    // current / target, with the rule above for a target of 0 or less.
    static float Fraction(float currentValue, float targetValue);

  protected:
    void InitAwake() override;

  private:
    eng::RectTransform* _rectTransform = nullptr;
    float _currentValue = 0.0f;
    float _targetValue = 0.0f;
    float _currentProgress = 0.0f;
    eng::Tween _tween;
};

}  // namespace kyv
