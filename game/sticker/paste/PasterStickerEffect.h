#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/sticker/paste/PasteRecords.h"

#include "engine/scene/Component.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace kyv {

// A sticker that unrolls from its left edge, curling as it goes: pastes in, rests, and pastes
// again from nothing.
class PasterStickerEffect : public eng::Component {
  public:
    enum class State { Idle = 0, Pasting = 1 };

    eng::WeakRef<eng::SpriteRenderer> spriteRenderer;
    float pasteSpeed = 2.0f;
    float curlAmount = 15.0f;
    float pauseDuration = 1.0f;
    float targetScaleX = 1.0f;

    State CurrentState() const { return currentState; }
    float CurrentScaleX() const { return currentScaleX; }
    eng::Vec3 BasePosition() const { return basePosition; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void ApplyTransform();

    float currentScaleX = 0.0f;
    float stateTimer = 0.0f;
    State currentState = State::Idle;
    eng::Vec3 leftPivotOffset{};
    eng::Vec3 basePosition{};
};

// Pastes a sticker picture onto the world-space picture by unrolling it: the renderer keeps
// the twist value under "_Twisted" (with "_MainTex" and "_ToggleSwitch"), and the picture
// grows from its left edge as the twist runs from its start to its end value.
class PasteAnimation : public eng::Component {
  public:
    eng::WeakRef<eng::SpriteRenderer> meshRenderer;
    std::shared_ptr<eng::Sprite> sprite;

    void DoPasteStickerAnimation(std::shared_ptr<eng::Sprite> picture, eng::Vec3 position,
                                 eng::Vec3 scale, const PasteStickerAnimationConfig& config,
                                 std::function<void()> callback);
    void SetTwisted(float value);
    void DoAnim();
    float Twisted() const { return twisted_; }

  private:
    float twisted_ = 0.0f;
    float start_ = 0.0f;
    float end_ = 0.0f;
    eng::Vec3 scale_{1.0f, 1.0f, 1.0f};
    eng::Vec3 leftEdge_{};
    eng::Tween _pasteStickerTween;
    std::function<void()> _endCallback;
};

}  // namespace kyv
