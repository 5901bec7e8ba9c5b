#pragma once

#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/events/shared/TimeSpan.h"
#include "game/shop/daily/ShopDailyRewardModuleConfig.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

class RewardUI;

// One daily gift in the shop: its reward, and either the claim button (the claimable look)
// or the countdown to the next local midnight once claimed. Every view of a gift follows
// the module's state: a claim anywhere and the day change refresh it.
class ShopDailyRewardUI : public BaseUIBehaviour,
                          public IForceInitAwakeUI,
                          public IForceInitStartUI {
  public:
    // The gift, as authored in the module's configuration.
    ShopDailyRewardData dailyRewardData;
    eng::WeakRef<RewardUI> rewardUI;
    eng::WeakRef<eng::Button> btnClaim;
    eng::WeakRef<eng::GameObject> groupFakeBtn;
    eng::WeakRef<eng::GameObject> groupCountdown;
    eng::WeakRef<eng::Text> txtGroupCountdown;

    void ForceInitAwake(const std::any& data) override;
    void ForceInitStart(const std::any& data) override;

    // Shows the module's state of the gift; an unforced refresh that finds the shown state
    // does nothing.
    void Refresh(bool isForce);
    void OnBtnClaimClick();
    // The shown state: claimed, claimable, or none before the first refresh.
    std::optional<bool> isClaimed() const { return _isClaimed; }

    // "hh:mm:ss" of the time's hours, minutes and seconds parts (none below zero).
    static std::string CountdownText(TimeSpan remaining);

  protected:
    void RemoveListeners() override;

  private:
    void OnClaimed() { Refresh(true); }
    void OnNewDay() { Refresh(false); }
    void OnCountdown(TimeSpan remaining, bool isDone);
    void StartCountdown();
    void StopCountdown();

    std::optional<bool> _isClaimed;
    bool _isDayRegistered = false;
    bool _isCountdownRegistered = false;
};

}  // namespace kyv
