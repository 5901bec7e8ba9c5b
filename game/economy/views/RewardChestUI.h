#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace kyv {

// A chest button whose bubble lists the chest's rewards: a tap grows the bubble in 0.2 s,
// and it shrinks away after `hideDelay` seconds or at the next tap.
class RewardChestUI : public BaseUIBehaviour {
  public:
    static constexpr float kTweenDuration = 0.2f;

    eng::WeakRef<eng::Button> btnInfo;
    float hideDelay = 3.0f;
    eng::WeakRef<eng::GameObject> groupInfo;
    eng::WeakRef<RewardGroupUI> rewardGroupUI;

    virtual void SetData(const RewardList& rewards);
    virtual void OnBtnInfoClick();
    virtual void ShowInfo();
    void HideInfo();
    bool isShowing() const { return isShowing_; }

  protected:
    void InitAwake() override;

  private:
    eng::Tween showTween_;
    eng::Tween hideTween_;
    eng::Tween delayedHide_;
    bool isShowing_ = false;
};

}  // namespace kyv
