/*
 * Turns a current and a target value into a caption and a fill fraction, then moves the bar's fill
 * there. The int overload converts and calls the float pair, which stores the values, writes the
 * caption and hands the result of Fraction to the single-value overload. That last one ends in
 * either a direct fill or a tween. The stored progress is the goal, so it runs ahead of the
 * visible fill while a tween plays.
 */
#include "game/ui/animation/SimpleProgressBar.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/format/DecimalText.h"

namespace kyv {

void SimpleProgressBar::InitAwake() {
    BaseMono::InitAwake();
    if (eng::Image* bar = progress.Get()) {
        bar->SetType(eng::Image::Type::Filled);
    }
}

eng::RectTransform* SimpleProgressBar::RectTransform() {
    if (_rectTransform == nullptr) {
        _rectTransform = dynamic_cast<eng::RectTransform*>(&transform());
    }
    return _rectTransform;
}

float SimpleProgressBar::Fraction(float currentValue, float targetValue) {
    // Tested first because comparisons with NaN are false: a NaN target would pass the check for 0
    // or less and reach the division.
    if (std::isnan(currentValue) || std::isnan(targetValue)) {
        return 0.0f;
    }
    // For example, 0 of 0 gives 1 and -1 of 0 gives 0.
    if (targetValue <= 0.0f) {
        return currentValue >= targetValue ? 1.0f : 0.0f;
    }
    return currentValue / targetValue;
}

void SimpleProgressBar::SetProgress(int currentValue, int targetValue, bool isAnimate) {
    SetProgress(static_cast<float>(currentValue), static_cast<float>(targetValue), isAnimate);
}

void SimpleProgressBar::SetProgress(float currentValue, float targetValue, bool isAnimate) {
    _currentValue = currentValue;
    _targetValue = targetValue;
    if (eng::Text* caption = txtProgress.Get()) {
        caption->SetText(decimal_text::Shortest(currentValue) + "/" +
                         decimal_text::Shortest(targetValue));
    }
    SetProgress(Fraction(currentValue, targetValue), isAnimate);
}

void SimpleProgressBar::SetProgress(float value, bool isAnimate) {
    if (std::isnan(value)) {
        value = 0.0f;
    }
    // A running tween must end before the fill is set again, or it would go on writing its own
    // values over the new ones.
    if (_tween.IsActive()) {
        _tween.Kill(false);
    }
    _currentProgress = value;
    eng::Image* bar = progress.Get();
    if (bar == nullptr) {
        return;
    }
    if (!isAnimate || !gameObject().activeInHierarchy()) {
        bar->SetFillAmount(value);
        return;
    }
    // The tween may outlive the image, so its callbacks hold a weak reference: once the image is
    // gone, the getter returns 0 and the setter does nothing.
    const eng::WeakRef<eng::Image> target(bar);
    _tween = eng::TweenManager::Of(scene())
                 .To([target] { return target ? target->fillAmount() : 0.0f; },
                     [target](float fill) {
                         if (eng::Image* image = target.Get()) {
                             image->SetFillAmount(fill);
                         }
                     },
                     value, kFillSeconds)
                 .SetTarget(static_cast<const eng::Object*>(bar));
}

void SimpleProgressBar::SetActiveTxtProgress(bool active) {
    if (eng::Text* caption = txtProgress.Get()) {
        caption->gameObject().SetActive(active);
    }
}

}  // namespace kyv
