#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace kyv {

// The chest-opening popup shown after a chest or the game pass has paid out. It only shows
// the granted list: the closed chest shakes, opens, the reward cells fly out, and a second
// later the tap-to-claim button appears. The tap closes the popup and flies one currency
// icon when a currency was among the rewards; the balances were credited before it opened.
class BasePopupClaimRewardUI : public BasePopupUI {
  public:
    static constexpr float SHAKE_CLOSE_ANIM_DURATION = 1.0f;
    static constexpr float kShakeStrength = 20.0f;
    static constexpr int kShakeFrequency = 30;
    static constexpr float kButtonDelay = 1.0f;

    eng::WeakRef<eng::GameObject> imgChestClose;
    eng::WeakRef<eng::GameObject> imgChestOpen;
    eng::WeakRef<ClaimRewardGroupUI> groupReward;
    eng::WeakRef<eng::Button> btnTapToClaim;

    void OnTapToClaim();
    const RewardList& rewards() const { return rewards_; }

  protected:
    void InitAwake() override;
    void ShowAnim(bool isAnimate, std::function<void()> onComplete) override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void Update() override;

    virtual void SetRewards();
    virtual void PlayChestAnim(std::function<void()> showReward);

  private:
    RewardList rewards_;
    eng::Tween chestTween_;
    eng::Tween buttonDelay_;
    int framesToSetUp_ = -1;
};

class PopupClaimRewardGamePass : public BasePopupClaimRewardUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupClaimRewardGamePass";
    ScreenType Type() const override { return ScreenType::Of<PopupClaimRewardGamePass>(); }
};

class PopupClaimRewardLevelChest : public BasePopupClaimRewardUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupClaimRewardLevelChest";
    ScreenType Type() const override { return ScreenType::Of<PopupClaimRewardLevelChest>(); }
};

class PopupClaimRewardStarChest : public BasePopupClaimRewardUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupClaimRewardStarChest";
    ScreenType Type() const override { return ScreenType::Of<PopupClaimRewardStarChest>(); }
};

}  // namespace kyv
