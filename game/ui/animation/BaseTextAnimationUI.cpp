/*
 * Shows a number in a text label and can count to a new one with a tween. The tween moves a float,
 * and each step goes through DisplayedValue and SetText, so `_currentValue` is always the number
 * last set, even halfway through a count. `_targetValue` holds the number requested by
 * SetTargetValue.
 */
#include "game/ui/animation/BaseTextAnimationUI.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace kyv {

void BaseTextAnimationUI::InitAwake() {
    BaseMono::InitAwake();
    Label();
}

eng::Text* BaseTextAnimationUI::Label() {
    if (!_text) {
        _text = eng::WeakRef<eng::Text>(GetComponent<eng::Text>());
    }
    return _text.Get();
}

void BaseTextAnimationUI::Show(int value) {
    if (eng::Text* label = Label()) {
        label->SetText(std::to_string(value));
    }
}

int BaseTextAnimationUI::DisplayedValue(float value) {
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(value));
}

void BaseTextAnimationUI::SetText(const std::string& text) {
    if (eng::Text* label = Label()) {
        label->SetText(text);
    }
}

void BaseTextAnimationUI::SetText(int value) {
    _currentValue = value;
    Show(value);
}

void BaseTextAnimationUI::SetTargetValue(int newTarget, TextAnimTypes animType, float duration,
                                         std::function<void()> onAnimComplete) {
    _targetValue = newTarget;
    // The old count must stop first, or two tweens would write the label in turn.
    if (_tween.IsActive()) {
        _tween.Kill(false);
    }
    eng::Text* label = Label();
    const bool shown = label != nullptr && label->gameObject().activeInHierarchy();
    if (animType == TextAnimTypes::Instant || !shown) {
        SetText(newTarget);
        return;
    }
    // Counting starts from the number now stored, so a new target takes over smoothly: a count
    // from 0 to 100 stopped at 37 and sent to 20 runs from 37 down to 20.
    _animatedValue = static_cast<float>(_currentValue);
    _tween = eng::TweenManager::Of(scene())
                 .To([this] { return _animatedValue; },
                     [this](float value) {
                         _animatedValue = value;
                         SetText(DisplayedValue(value));
                     },
                     static_cast<float>(newTarget), duration)
                 .SetTarget(static_cast<const eng::Object*>(this))
                 .OnComplete([callback = std::move(onAnimComplete)] {
                     // Calling an empty std::function throws, and the action is optional.
                     if (callback) {
                         callback();
                     }
                 });
}

}  // namespace kyv
