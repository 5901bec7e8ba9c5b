#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/animation/IAnimUI.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// What a scale intro does: from one scale to another, after a delay, with an ease.
struct ScaleAnimData {
    eng::Vec3 startScale{0.0f, 0.0f, 0.0f};
    eng::Vec3 targetScale{1.0f, 1.0f, 1.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    eng::Ease easeType = eng::Ease::OutBack;

    ScaleAnimData() = default;
    ScaleAnimData(eng::Vec3 start, eng::Vec3 target, float seconds, float delaySeconds,
                  eng::Ease ease)
        : startScale(start),
          targetScale(target),
          duration(seconds),
          delay(delaySeconds),
          easeType(ease) {}
    // Grows (or shrinks) from the element's natural scale 1.
    ScaleAnimData(eng::Vec3 target, float seconds, eng::Ease ease)
        : startScale{1.0f, 1.0f, 1.0f}, targetScale(target), duration(seconds), easeType(ease) {}
};

// The simplest intro: its element scales in.
class ScaleAnimUI : public BaseUIBehaviour, public IAnimUI {
  public:
    eng::Vec3 _startScale{0.0f, 0.0f, 0.0f};
    eng::Vec3 _targetScale{1.0f, 1.0f, 1.0f};
    float _duration = 0.3f;
    float _delay = 0.0f;
    eng::Ease _easeType = eng::Ease::OutBack;

    // Takes a ScaleAnimData (other data is ignored), puts the element at its start scale
    // and shows it.
    void SetupAnim(const std::any& data) override;
    void PlayAnim(std::function<void()> onComplete) override;
    void StopAnim() override;

  private:
    eng::Tween _tweenAnim;
};

}  // namespace kyv
