/*
 * Scales an element from a start size to a target size with one delayed, eased tween. SetupAnim
 * copies the settings into fields and puts the element at its start scale; PlayAnim then reads
 * those fields, so a setup has to come first unless the field defaults will do.
 */
#include "game/ui/animation/ScaleAnimUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace kyv {

void ScaleAnimUI::SetupAnim(const std::any& data) {
    // The pointer form of any_cast gives null for another type or an empty any instead of
    // throwing.
    const auto* setup = std::any_cast<ScaleAnimData>(&data);
    if (setup == nullptr) {
        return;
    }
    _startScale = setup->startScale;
    _targetScale = setup->targetScale;
    _duration = setup->duration;
    _delay = setup->delay;
    _easeType = setup->easeType;
    transform().SetLocalScale(_startScale);
    SetActive(true);
}

void ScaleAnimUI::PlayAnim(std::function<void()> onComplete) {
    _tweenAnim = eng::ScaleTo(transform(), _targetScale, _duration)
                     .SetDelay(_delay)
                     .SetEase(_easeType)
                     .OnComplete([callback = std::move(onComplete)] {
                         if (callback) {
                             callback();
                         }
                     });
}

void ScaleAnimUI::StopAnim() {
    if (_tweenAnim.IsActive()) {
        _tweenAnim.Kill(false);
    }
}

}  // namespace kyv
