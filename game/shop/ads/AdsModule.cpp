/*
 * Decides when advertisements may run and keeps the saved no-ads state in step with the hub, the
 * views and the countdown. Changes of that state go through SetActiveNoAds, which updates the
 * save, tells the hub, raises the update event and requests a save. An interstitial passes the
 * gate, waits behind a break popup and then goes to the hub, with one closing chain that resumes
 * the caller and offers no-ads. In the save, a negative duration means infinite, zero means no
 * period and a positive one counts minutes.
 */
#include "game/shop/ads/AdsModule.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/host/IServicesHub.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ads/IAdvertisementHub.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/ads/AdsPopups.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using AdsEvents = EventList::Ads;
using TimeEvents = EventList::Time;

// With no Game record in the pool the hub is asked with a delay of 0, so this module adds no wait
// of its own.
float TimeDelayFullAds() {
    const auto game = Pool::Get<Game>();
    return game != nullptr ? game->timeDelayFullAds : 0.0f;
}

}  // namespace

void AdsModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A config of another type is ignored and the default one stays, so _config is never null. The
    // cast makes its own pointer, which leaves `config` intact for the base call below.
    if (auto typed = std::dynamic_pointer_cast<AdsModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void AdsModule::InitSaveData() {
    BaseModule::InitSaveData();
    // The loaded record must be in place before validation, which reads it and may change it.
    _save = BaseModule::GetSaveData<AdsSaveData>(AdsSaveData::kKey);
    _save->Init();
    ValidateNoAdsRemainingTime();
    // No interstitial earlier than the cooldown after start-up.
    if (KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub()) {
        hub->ResetTimeShowFullAds();
    }
}

void AdsModule::InitStart() {
    BaseModule::InitStart();
    // Raised whatever the state is, so views listening by now get the current value without
    // waiting for a change.
    RaiseNoAdsUpdated();
}

void AdsModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                      {this, &AdsModule::OnScreenHomeShow});
    RegisterNoAdsCountdown();
}

void AdsModule::RemoveListeners() {
    // The object and method pair must match the one given to RegisterListener.
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                        {this, &AdsModule::OnScreenHomeShow});
    UnregisterNoAdsCountdown();
    BaseModule::RemoveListeners();
}

void AdsModule::OnApplyAbAndRemoteConfig() {
    BaseModule::OnApplyAbAndRemoteConfig();
    // The remote value of the gate's theme count (its in-app default until remote values
    // arrive) replaces the authored one.
    auto* services = KYV::Controllers::FindByRole<KYV::IServicesHub>();
    const KYV::ServicesConfig* config =
        services != nullptr ? services->ServicesConfiguration() : nullptr;
    // A missing hub, config, resource or value keeps the threshold as it is. The write goes into
    // the config object given to Init, so other holders of that object see it too.
    if (config != nullptr && config->remoteConfigResource &&
        config->remoteConfigResource->levelEnableShowFullAds) {
        _config->levelEnableShowFullAds =
            config->remoteConfigResource->levelEnableShowFullAds->GetDefault<int>();
    }
}

// Brings the loaded state up to date: a timed period that ran out while the game was closed is
// switched off here. The calls are forced because the state often equals the saved one, and an
// unforced call would then return before the hub is told.
void AdsModule::ValidateNoAdsRemainingTime() {
    if (!_save->isNoAds) {
        return;
    }
    if (_save->IsInfiniteNoAds()) {
        SetActiveNoAds(true, true);
        return;
    }
    SetActiveNoAds(_save->RemainingTime().TotalSeconds() > 0, true);
}

bool AdsModule::CanShowFullAds() const {
    const auto player = Pool::Get<PlayerSecret>();
    const int decorated = player != nullptr ? player->decoratedCollectionCount : 0;
    // The threshold itself is enough: with 3 required, 3 decorated collections open the gate and 2
    // do not. A missing player record counts as 0.
    return decorated >= _config->levelEnableShowFullAds && !_save->isNoAds;
}

void AdsModule::ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) {
    KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub();
    // The null test must stay ahead of the cooldown query, which uses the hub. A closed gate still
    // completes at once, so the caller's flow goes on.
    if (!CanShowFullAds() || hub == nullptr || !hub->IsCanShowFullAdsWithTime(TimeDelayFullAds())) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    OpenAdsBreak(std::move(onComplete), std::move(onShow));
}

void AdsModule::OpenAdsBreak(std::function<void()> onComplete, std::function<void()> onShow) {
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupAdsBreak>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    // The module can be destroyed during the break, so the delayed call holds it weakly.
    eng::WeakRef<AdsModule> self(this);
    // Real time: a paused or slowed game clock does not stretch the break.
    eng::TweenManager::Of(gameObject().scene())
        .DelayedCall(
            kAdsBreakSeconds,
            [self, onComplete = std::move(onComplete), onShow = std::move(onShow)] {
                // The caller's completion runs first, while the break popup is still up, then the
                // popup goes and the offer follows. Only the offer depends on the module being
                // alive; the caller is resumed even without it.
                auto chain = [self, onComplete] {
                    if (onComplete) {
                        onComplete();
                    }
                    if (auto* ui = UI()) {
                        ui->DismissPopup<PopupAdsBreak>(false, ScreenGroupTypes::Base);
                    }
                    if (AdsModule* module = self.Get()) {
                        module->ShowPopupNoAds();
                    }
                };
                // The hub is looked up again because it may have gone during the break; without
                // one the chain runs directly, so the popup is not left open.
                if (KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub()) {
                    hub->ShowFullAdsWithTime(TimeDelayFullAds(), chain, onShow, "");
                } else {
                    chain();
                }
            },
            true);
}

void AdsModule::ShowRewardAds(const std::string& position, std::function<void()> onComplete,
                              std::function<void()> onSkip) {
    KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub();
    // Neither callback runs on this path; the caller gets no answer.
    if (hub == nullptr) {
        eng::Log::Warning("No advertisement service for " + position);
        return;
    }
    hub->ShowRewardAds(
        [position, onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
            auto player = Pool::Get<PlayerSecret>();
            // The count goes up before the event is built, so the event carries the new total: a
            // fifth watched advertisement reports 5.
            player->watchRewardTime += 1;
            KYV::PushAnalyticEvent(
                KYV::TrackingEvent::WatchReward(player->watchRewardTime, position));
        },
        std::move(onSkip), true);
}

void AdsModule::AddRewardNoAds(const RewardData& reward) {
    if (reward.type == RewardTypes::Infinite) {
        // The duration is set before the call because SetActiveNoAds reads it to stop the
        // countdown. The call is forced, since an unforced one returns early once the state is
        // infinite.
        _save->noAdsDuration = -1;
        SetActiveNoAds(true, true);
        return;
    }
    if (_save->noAdsDuration < 0) {
        return;  // infinite already
    }
    // The length may come from outside (gift codes, the earlier app's data): a period of no
    // minutes or less is refused, and a sum past the largest length stays there rather than
    // wrapping round into "infinite".
    if (reward.time <= 0) {
        eng::Log::Warning("NoAds reward of " + std::to_string(reward.time) + " minutes ignored");
        return;
    }
    // Only a new period sets its start to now. A running one keeps its start and grows in length:
    // 30 minutes plus a reward of 60 becomes 90 from the original start.
    if (_save->noAdsDuration == 0) {
        _save->lastActivateNoAdsTicks = TimeUtils::NowTicks();
    }
    const long long sum = static_cast<long long>(_save->noAdsDuration) + reward.time;
    _save->noAdsDuration =
        static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    // Extending a running period leaves the flag unchanged, so this unforced call returns early;
    // the countdown is therefore registered again below with the longer remaining time.
    SetActiveNoAds(true, false);
    RegisterNoAdsCountdown();
}

void AdsModule::SetActiveNoAds(bool isNoAds, bool isForce) {
    // Unforced calls cannot end an infinite state and do nothing when the flag already has the
    // wanted value; forced calls skip both tests.
    if (!isForce && (_save->IsInfiniteNoAds() || isNoAds == _save->isNoAds)) {
        return;
    }
    // Clearing the finished length makes the next timed reward start a fresh period instead of
    // adding to the old one. A negative duration is left alone.
    if (!isNoAds && _save->noAdsDuration > 0) {
        _save->noAdsDuration = 0;
    }
    // The flag is written before the hub and the listeners are told, because the event takes its
    // data from the save.
    _save->isNoAds = isNoAds;
    if (KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub()) {
        hub->ActiveNoAds(isNoAds);
    }
    RaiseNoAdsUpdated();
    if (_save->IsInfiniteNoAds()) {
        UnregisterNoAdsCountdown();
    }
    // Requested last, when the flag and duration have their final values.
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

float AdsModule::GetNoAdsRemainingTimeInMinutes() const {
    const double minutes = _save->RemainingTime().TotalMinutes();
    return minutes > 0 ? static_cast<float>(minutes) : 0.0f;
}

void AdsModule::ShowPopupNoAds() {
    // Tested at the moment of the offer: after an ad break, the caller's completion has just run
    // and may have switched no-ads on.
    if (_save->isNoAds) {
        return;
    }
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupNoAdsPromotion>(true, ShowActions::PauseCurrent, {},
                                           ScreenGroupTypes::Base);
    }
}

void AdsModule::CheckShowNoAdsPromotion() {
    // Only infinite no-ads stops the promotion; a player with a timed period can still get it.
    if (_save->IsInfiniteNoAds()) {
        return;
    }
    const auto player = Pool::Get<PlayerSecret>();
    // With the last promotion at level 10 and an interval of 5, level 14 returns here and level 15
    // goes on.
    if (player->level < _save->lastLevelShowNoAdsPromotion + _config->noAdsPromotionLevelInterval) {
        return;
    }
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupNoAdsPromotion>(true, ShowActions::PauseCurrent, {},
                                           ScreenGroupTypes::Base);
    }
    // The next promotion counts its interval from this level, so repeated visits to the home
    // screen do not show it again.
    _save->SetLastLevelShowNoAdsPromotion(player->level);
}

void AdsModule::ShowBannerAds(bool isShow) {
    // Only showing is blocked; a request to hide passes, so a banner can be removed while no-ads
    // is on.
    if (_save->isNoAds && isShow) {
        return;
    }
    if (KYV::IAdvertisementHub* hub = KYV::FindAdvertisementHub()) {
        hub->SetActiveBanner(KYV::AdsEnum::BANNER_BOTTOM, isShow);
    }
}

void AdsModule::OnScreenHomeShow() {
    CheckShowNoAdsPromotion();
}

void AdsModule::RaiseNoAdsUpdated() {
    EventDispatcher::RaiseEvent(
        this, AdsEvents::NO_ADS_UPDATED,
        AdsEvents::NoAdsUpdatedData(_save->isNoAds, _save->IsInfiniteNoAds()));
}

void AdsModule::RegisterNoAdsCountdown() {
    // Removing the earlier registration first means a restart replaces the countdown instead of
    // adding a second one, and a state without a countdown ends up with none.
    UnregisterNoAdsCountdown();
    if (!_save->IsCountdownNoAds()) {
        return;
    }
    EventDispatcher::RaiseEvent(
        this, TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData(NoAdsCountdown(), _save->RemainingTime()));
}

void AdsModule::UnregisterNoAdsCountdown() {
    EventDispatcher::RaiseEvent(this, TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(NoAdsCountdown()));
}

void AdsModule::OnUpdateNoAdsRemainingTime(TimeSpan remaining, bool isDone) {
    // The timer event goes out before the state changes, so on the last tick views receive the
    // remaining time first and the switch to off after it.
    EventDispatcher::RaiseEvent(
        this, AdsEvents::NO_ADS_TIMER_UPDATED,
        AdsEvents::NoAdsTimerUpdatedData(_save->isNoAds, _save->IsInfiniteNoAds(), remaining));
    if (isDone) {
        // Unforced, so a late final tick cannot end a state that has become infinite meanwhile.
        SetActiveNoAds(false, false);
    }
}

}  // namespace kyv
