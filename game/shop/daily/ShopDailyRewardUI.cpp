/*
 * Shows one daily gift as claimable or claimed and sends its claim to the module. ForceInitAwake
 * attaches the listeners and the reward, then ForceInitStart registers for the day change and
 * makes the first refresh. After that, claim events and day changes lead back to Refresh, which
 * reads the module's flag and starts or stops the countdown. RemoveListeners withdraws the
 * callbacks given to the time service.
 */
#include "game/shop/daily/ShopDailyRewardUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/economy/views/RewardUI.h"
#include "game/shop/daily/ShopDailyRewardModule.h"

namespace kyv {
namespace {

using Time = EventList::Time;

ShopDailyRewardModule* Gifts() {
    return ModuleProvider::Get<ShopDailyRewardModule>();
}

}  // namespace

std::string ShopDailyRewardUI::CountdownText(TimeSpan remaining) {
    // Three hours, five minutes and nine seconds give "03:05:09"; minus two seconds is raised to
    // zero and gives "00:00:00".
    const TimeSpan shown = std::max(remaining, TimeSpan(0));
    return fmt::format("{:02}:{:02}:{:02}", shown.Hours(), shown.Minutes(), shown.Seconds());
}

void ShopDailyRewardUI::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener(this,
                                      EventList::ShopDailyReward::ON_SHOP_DAILY_REWARD_CLAIMED,
                                      {this, &ShopDailyRewardUI::OnClaimed});
    if (RewardUI* reward = rewardUI.Get()) {
        reward->SetReward(dailyRewardData.reward);
    }
    SetBtnListener(btnClaim.Get(), [this] { OnBtnClaimClick(); });
}

void ShopDailyRewardUI::ForceInitStart(const std::any& /*data*/) {
    // The flag keeps a repeated start from registering the same callback twice.
    if (dailyRewardData.countdownType == ShopDailyRewardCountdownTypes::Daily &&
        !_isDayRegistered) {
        _isDayRegistered = true;
        EventDispatcher::RaiseEvent(
            Time::REGISTER_UPDATE_DAY,
            Time::RegisterUpdateDayData({this, &ShopDailyRewardUI::OnNewDay}));
    }
    // Forced because RemoveListeners stops the countdown but keeps the shown state; an unforced
    // refresh could find no change and leave the countdown stopped.
    Refresh(true);
}

void ShopDailyRewardUI::RemoveListeners() {
    // The time service holds this view's callbacks; they end with it.
    if (_isDayRegistered) {
        _isDayRegistered = false;
        EventDispatcher::RaiseEvent(
            Time::UNREGISTER_UPDATE_DAY,
            Time::UnregisterUpdateDayData({this, &ShopDailyRewardUI::OnNewDay}));
    }
    StopCountdown();
    BaseUIBehaviour::RemoveListeners();
}

void ShopDailyRewardUI::Refresh(bool isForce) {
    ShopDailyRewardModule* gifts = Gifts();
    // Without the module nothing can be claimed.
    const bool claimed = gifts == nullptr || gifts->GetRewardState(dailyRewardData.id);
    // An empty `_isClaimed` equals neither true nor false, so the first refresh always goes
    // through.
    if (!isForce && _isClaimed == claimed) {
        return;
    }
    _isClaimed = claimed;
    if (eng::GameObject* countdown = groupCountdown.Get()) {
        countdown->SetActive(claimed);
    }
    if (eng::GameObject* fake = groupFakeBtn.Get()) {
        fake->SetActive(!claimed);
    }
    if (eng::Button* button = btnClaim.Get()) {
        button->SetInteractable(!claimed);
    }
    if (claimed) {
        StartCountdown();
    } else {
        StopCountdown();
    }
}

void ShopDailyRewardUI::OnBtnClaimClick() {
    // Before the first refresh there is no known state, and the click is treated as on a claimed
    // gift.
    if (_isClaimed.value_or(true)) {
        return;
    }
    // The advertisement's callback captures this copy and not the view, so it can still pay after
    // the view is gone.
    const std::string id = dailyRewardData.id;
    if (dailyRewardData.claimType == ShopDailyRewardClaimTypes::Free) {
        if (ShopDailyRewardModule* gifts = Gifts()) {
            gifts->ClaimReward(id);
        }
        return;
    }
    // Paid only when the advertisement completes, and only while still claimable (another
    // view of the gift may have claimed it meanwhile).
    ShowRewardAds(
        ShopDailyRewardModule::kAdsPlacement,
        [id] {
            ShopDailyRewardModule* gifts = Gifts();
            if (gifts != nullptr && !gifts->GetRewardState(id)) {
                gifts->ClaimReward(id);
            }
        },
        [] {});  // skipped: nothing is paid, the gift stays claimable
}

void ShopDailyRewardUI::StartCountdown() {
    // At 21:30 local time this is two and a half hours.
    const TimeSpan untilMidnight =
        TimeUtils::Diff(DateTime(TimeUtils::NowTicks()), TimeUtils::NextDate());
    _isCountdownRegistered = true;
    EventDispatcher::RaiseEvent(
        Time::REGISTER_UPDATE_COUNTDOWN,
        Time::RegisterUpdateCountdownData({this, &ShopDailyRewardUI::OnCountdown}, untilMidnight));
    // Fills the label at once, without waiting for the time service's first tick.
    OnCountdown(untilMidnight, false);
}

void ShopDailyRewardUI::StopCountdown() {
    // Lets Refresh and RemoveListeners both call this without checking whether a countdown runs.
    if (!_isCountdownRegistered) {
        return;
    }
    _isCountdownRegistered = false;
    EventDispatcher::RaiseEvent(
        Time::UNREGISTER_UPDATE_COUNTDOWN,
        Time::UnregisterUpdateCountdownData({this, &ShopDailyRewardUI::OnCountdown}));
}

void ShopDailyRewardUI::OnCountdown(TimeSpan remaining, bool /*isDone*/) {
    // The end is not acted upon: the day change refreshes the view.
    if (eng::Text* text = txtGroupCountdown.Get()) {
        text->SetText(CountdownText(remaining));
    }
}

}  // namespace kyv
