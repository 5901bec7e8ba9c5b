#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// A number label that can count up or down to a new value (the currency counters, the
// lives popup). While counting, the label shows the animated value rounded to the nearest
// whole number with halves to the even neighbour (2.5 shows 2, 3.5 shows 4).
class BaseTextAnimationUI : public BaseUIBehaviour {
  public:
    enum class TextAnimTypes { Instant = 0, PlayAnim = 1 };

    // The label; the label on the component's own object when none is set.
    eng::WeakRef<eng::Text> _text;

    // Writes the text as it is; the stored numbers do not change.
    void SetText(const std::string& text);
    // Stores the number as the current value and shows it.
    void SetText(int value);
    // Counts to `newTarget` over `duration` seconds, or shows it at once when `animType` is
    // Instant or the label is hidden (then `onAnimComplete` is not called). A running count
    // is stopped where it is, without its completion action.
    void SetTargetValue(int newTarget, TextAnimTypes animType, float duration,
                        std::function<void()> onAnimComplete = {});

    // The whole number a counting value shows: the nearest, halves to the even neighbour.
    static int DisplayedValue(float value);

    int currentValue() const { return _currentValue; }
    int targetValue() const { return _targetValue; }
    bool IsCounting() const { return _tween.IsActive(); }

  protected:
    void InitAwake() override;

  private:
    eng::Text* Label();
    void Show(int value);

    eng::Tween _tween;
    int _currentValue = 0;
    int _targetValue = 0;
    float _animatedValue = 0.0f;
};

}  // namespace kyv
