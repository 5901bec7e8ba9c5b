/*
 * Keeps the player's lives: a count between zero and a cap, a refill clock that returns one life
 * per period, and infinite-life periods during which requests to take a life are ignored. Requests
 * arrive as events, change the saved record and are answered with LIFE_UPDATED. While the app
 * runs, countdowns of the time service call back to add the next life or to close an infinite
 * period. Time spent away is made up from the saved ticks, at start and on return from a pause.
 */
#include "game/economy/lives/LifeModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePassEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/lives/LifeRoles.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

using LifeEvents = EventList::Life;
using TimeEvents = EventList::Time;

// Adds in a wider type and stops at the int limits, so the largest int plus 1 stays the largest
// int instead of overflowing.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

void LifeModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A null config or one of another type leaves _config as it was. The cast makes a second
    // pointer, so the base class still receives the config below.
    if (auto typed = std::dynamic_pointer_cast<LifeModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void LifeModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<LifeSaveData>(LifeSaveData::kKey);
    _save->Init();
    // A new record starts full with its clock at now. The flag keeps a record that was already set
    // up from being filled again.
    if (!_save->_isInit) {
        _save->currentLife = GetMaxLife();
        _save->lastAddLifeTicks = TimeUtils::NowTicks();
        _save->lifeFillCount = 0;
        _save->_isInit = true;
    }
}

void LifeModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener<LifeEvents::RequestAddLifeDataRA>(
        this, LifeEvents::REQUEST_ADD_LIFE_RA, {this, &LifeModule::OnRequestAddLifeRA});
    EventDispatcher::RegisterListener<LifeEvents::RequestMinusLifeData>(
        this, LifeEvents::REQUEST_MINUS_LIFE, {this, &LifeModule::OnRequestMinusLife});
    EventDispatcher::RegisterListener<LifeEvents::RequestRefillMaxLifeData>(
        this, LifeEvents::REQUEST_REFILL_MAX_LIFE, {this, &LifeModule::OnRequestRefillMaxLife});
    EventDispatcher::RegisterListener<LifeEvents::RequestAddInfiniteLifeData>(
        this, LifeEvents::REQUEST_ADD_INFINITE_LIFE, {this, &LifeModule::OnRequestAddInfiniteLife});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_QUIT,
                                      {this, &LifeModule::OnLevelQuit});
    EventDispatcher::RegisterListener(this, EventList::GamePass::ACTIVATE_PREMIUM,
                                      {this, &LifeModule::OnActivatePremium});
    // The per-second tick is asked for by an event, and RemoveListeners has to withdraw it with
    // the same callback.
    EventDispatcher::RaiseEvent(
        TimeEvents::REGISTER_UPDATE_SEC,
        TimeEvents::RegisterUpdateSecData({this, &LifeModule::OnUpdateSec}));
}

// Mirrors AddListeners: whatever is registered there must be taken off here with the same event
// and method.
void LifeModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener<LifeEvents::RequestAddLifeDataRA>(
        this, LifeEvents::REQUEST_ADD_LIFE_RA, {this, &LifeModule::OnRequestAddLifeRA});
    EventDispatcher::UnregisterListener<LifeEvents::RequestMinusLifeData>(
        this, LifeEvents::REQUEST_MINUS_LIFE, {this, &LifeModule::OnRequestMinusLife});
    EventDispatcher::UnregisterListener<LifeEvents::RequestRefillMaxLifeData>(
        this, LifeEvents::REQUEST_REFILL_MAX_LIFE, {this, &LifeModule::OnRequestRefillMaxLife});
    EventDispatcher::UnregisterListener<LifeEvents::RequestAddInfiniteLifeData>(
        this, LifeEvents::REQUEST_ADD_INFINITE_LIFE, {this, &LifeModule::OnRequestAddInfiniteLife});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_QUIT,
                                        {this, &LifeModule::OnLevelQuit});
    EventDispatcher::UnregisterListener(this, EventList::GamePass::ACTIVATE_PREMIUM,
                                        {this, &LifeModule::OnActivatePremium});
    EventDispatcher::RaiseEvent(
        TimeEvents::UNREGISTER_UPDATE_SEC,
        TimeEvents::UnregisterUpdateSecData({this, &LifeModule::OnUpdateSec}));
}

void LifeModule::OnDestroy() {
    // Both countdowns hold callbacks into this module, so they are withdrawn before it goes away.
    UnregisterAddLifeCountdown();
    UnregisterInfiniteLifeCountdown();
    BaseModule::OnDestroy();
}

void LifeModule::InitStart() {
    BaseModule::InitStart();
    // The loss for an abandoned level comes before the refill, because it may set the clock from
    // which the refill counts the time away.
    CheckLevelQuitLastSession();
    CheckLifeRefillOnOpen();
    // A period still running from an earlier session announces its end like a new one.
    RegisterInfiniteLifeCountdown();
    RaiseLifeUpdatedEvent();
    EventDispatcher::RaiseEvent(LifeEvents::SEND_CONFIG_INFO,
                                LifeEvents::SendConfigInfoData(_config.get()));
}

bool LifeModule::CanPlayGame() const {
    return IsInfiniteLifeActive() || _save->currentLife > 0;
}

// The cap is looked up on each call, so activating premium takes effect at once. Without an active
// premium pass the configured cap holds.
int LifeModule::GetMaxLife() const {
    if (const auto* pass = ModuleProvider::GetByRole<IGamePassPremium>()) {
        if (pass->IsActivatePremium()) {
            return pass->BonusMaxLife();
        }
    }
    return _config->maxLife;
}

bool LifeModule::IsMaxLife() const {
    return _save->currentLife >= GetMaxLife();
}

// A negative duration counts as zero here, so a permanent period yields its start, not an end.
// Callers check for that case first.
std::int64_t LifeModule::InfiniteLifeEndTicks() const {
    return TimeUtils::AddMinutes(_save->infiniteLifeStartTicks,
                                 std::max(0, _save->infiniteLifeDuration));
}

bool LifeModule::IsInfiniteLifeActive() const {
    // Negative means for ever and zero means none. A positive duration runs up to its end tick,
    // which no longer belongs to the period.
    if (_save->infiniteLifeDuration < 0) {
        return true;
    }
    return _save->infiniteLifeDuration > 0 && TimeUtils::NowTicks() < InfiniteLifeEndTicks();
}

// Measured from the saved clock, so the result is negative when a life is overdue.
// GetLifeUpdatedData raises that to zero for listeners.
TimeSpan LifeModule::GetTimeToNextLife() const {
    const std::int64_t next =
        TimeUtils::AddMinutes(_save->lastAddLifeTicks, _config->lifeRefillTime);
    return TimeUtils::Diff(TimeUtils::NowTicks(), next);
}

TimeSpan LifeModule::GetInfiniteLifeRemainingTime() const {
    // Zero is returned for a permanent period as well, so the remaining time alone does not tell
    // whether infinite lives are on.
    if (_save->infiniteLifeDuration < 0) {
        return TimeSpan::Zero();
    }
    return TimeUtils::Diff(
        TimeUtils::NowTicks(),
        TimeUtils::AddMinutes(_save->infiniteLifeStartTicks, _save->infiniteLifeDuration));
}

LifeEvents::LifeUpdatedData LifeModule::GetLifeUpdatedData() const {
    return LifeEvents::LifeUpdatedData(
        _save->currentLife, GetMaxLife(), std::max(TimeSpan::Zero(), GetTimeToNextLife()),
        IsInfiniteLifeActive(), std::max(TimeSpan::Zero(), GetInfiniteLifeRemainingTime()));
}

void LifeModule::RaiseLifeUpdatedEvent() {
    EventDispatcher::RaiseEvent(LifeEvents::LIFE_UPDATED, GetLifeUpdatedData());
}

// Adds or, with a negative amount, takes lives. The result is held between zero and the cap: 4 of
// 5 plus 3 gives 5. The outer max keeps the clamp's bounds in order if the cap is negative. The
// countdown is requested last, because its length is computed from the clock set here.
void LifeModule::AddLife(int amount, bool isResetTime) {
    _save->currentLife =
        std::clamp(SaturatingAdd(_save->currentLife, amount), 0, std::max(0, GetMaxLife()));
    if (isResetTime) {
        _save->lastAddLifeTicks = TimeUtils::NowTicks();
    }
    RaiseLifeUpdatedEvent();
    RegisterAddLifeCountdown();
}

// Sets the cap directly and stops the countdown, since nothing is left to refill.
void LifeModule::RefillMaxLife() {
    _save->currentLife = GetMaxLife();
    _save->lastAddLifeTicks = TimeUtils::NowTicks();
    RaiseLifeUpdatedEvent();
    UnregisterAddLifeCountdown();
}

void LifeModule::AddInfiniteLife(int minutes) {
    // A running period is extended from its original start: 30 minutes begun 10 minutes ago plus
    // 60 makes 90 from that start, so 80 remain. Negative minutes make it permanent, and a
    // permanent period stays so.
    if (IsInfiniteLifeActive()) {
        if (_save->infiniteLifeDuration >= 0) {
            _save->infiniteLifeDuration =
                minutes < 0 ? -1 : SaturatingAdd(_save->infiniteLifeDuration, minutes);
        }
    } else {
        _save->infiniteLifeStartTicks = TimeUtils::NowTicks();
        _save->infiniteLifeDuration = minutes < 0 ? -1 : minutes;
    }
    RefillMaxLife();
    RaiseLifeUpdatedEvent();
    // Must follow the change of the period, as it does nothing unless infinite lives are active.
    RegisterInfiniteLifeCountdown();
}

void LifeModule::CheckLevelQuitLastSession() {
    // The running game module knows the last session; without one its stored record does.
    LastSessionState session;
    if (const auto* game = ModuleProvider::GetByRole<IGameSessionState>()) {
        session = game->LastSession();
    } else {
        session = ReadStoredLastSession();
    }
    if (!session.isInGameLastSession) {
        return;
    }
    // At the cap the saved clock is not measuring a refill, so it is set to the last pause. With a
    // cap of 5, a 30-minute period and a pause 70 minutes ago, 5 drops to 4 and the later refill
    // brings it back to 5. Below the cap the clock already runs and is kept.
    if (IsMaxLife()) {
        _save->lastAddLifeTicks = session.lastPauseAppTicks;
    }
    AddLife(-1, false);
}

void LifeModule::CheckLifeRefillOnOpen() {
    if (IsInfiniteLifeActive()) {
        return;
    }
    // Moves the clock before the elapsed time is measured, otherwise minutes spent under infinite
    // lives would count as refill time.
    StartRefillAfterInfiniteLife();
    const float elapsed = static_cast<float>(
        TimeUtils::Diff(_save->lastAddLifeTicks, TimeUtils::NowTicks()).TotalMinutes());
    // Only whole periods count. A period of zero or less gives none, which also avoids dividing by
    // zero, and a clock lying in the future gives a negative number and so no lives.
    const float periods = _config->lifeRefillTime > 0
                              ? std::floor(elapsed / static_cast<float>(_config->lifeRefillTime))
                              : 0.0f;
    if (periods >= 1.0f) {
        // Limited to the cap while still a float, so a very long absence cannot exceed the int
        // range in the cast.
        const int count = static_cast<int>(std::min(periods, static_cast<float>(GetMaxLife())));
        if (count >= 1) {
            // The clock moves by the periods granted, not to now, so the rest is kept: 70 minutes
            // at 30 per life give 2 lives and leave 10 minutes towards the next. AddLife therefore
            // must not reset it.
            _save->lastAddLifeTicks = TimeUtils::AddMinutes(
                _save->lastAddLifeTicks, static_cast<double>(count) * _config->lifeRefillTime);
            AddLife(count, false);
        }
    }
    // Also covers an absence shorter than one period, when AddLife was not called and has started
    // no countdown.
    if (!IsInfiniteLifeActive() && !IsMaxLife()) {
        RegisterAddLifeCountdown();
    }
}

// After a timed period has ended with lives below the cap, refilling counts from its end. The
// finished duration stays in the record, so later calls come through here again; max then keeps a
// clock that has already moved on: an end at 11:00 leaves a clock at 11:20 alone.
void LifeModule::StartRefillAfterInfiniteLife() {
    if (_save->infiniteLifeDuration <= 0 || IsInfiniteLifeActive() || IsMaxLife()) {
        return;
    }
    _save->lastAddLifeTicks = std::max(_save->lastAddLifeTicks, InfiniteLifeEndTicks());
}

// Does nothing under infinite lives or at the cap, so callers can use it after a change without
// checking first.
void LifeModule::RegisterAddLifeCountdown() {
    if (IsInfiniteLifeActive() || _save->currentLife >= GetMaxLife()) {
        return;
    }
    EventDispatcher::RaiseEvent(
        TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData(AddLifeCountdown(), GetTimeToNextLife()));
}

void LifeModule::UnregisterAddLifeCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(AddLifeCountdown()));
}

void LifeModule::RegisterInfiniteLifeCountdown() {
    if (!IsInfiniteLifeActive()) {
        return;
    }
    // Permanent infinite lives never end, so nothing counts down to an end.
    if (_save->infiniteLifeDuration > 0) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_COUNTDOWN,
                                    TimeEvents::RegisterUpdateCountdownData(
                                        InfiniteLifeCountdown(), GetInfiniteLifeRemainingTime()));
    }
    // Timed and permanent periods alike stop the single-life countdown.
    UnregisterAddLifeCountdown();
}

void LifeModule::UnregisterInfiniteLifeCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(InfiniteLifeCountdown()));
}

// Changes no lives; the event carries freshly computed remaining times to its listeners each
// second.
void LifeModule::OnUpdateSec() {
    RaiseLifeUpdatedEvent();
}

void LifeModule::OnAddLifeCountdownUpdated(TimeSpan /*remaining*/, bool done) {
    if (done) {
        // Restarts the clock at now, and AddLife then requests the next countdown while lives are
        // below the cap.
        AddLife(1, true);
    }
}

void LifeModule::OnInfiniteLifeCountdownUpdated(TimeSpan /*remaining*/, bool done) {
    if (!done) {
        return;
    }
    UnregisterInfiniteLifeCountdown();
    // Lives below the cap when the period ends (one lost at launch meanwhile) come back
    // from the end of the period on.
    StartRefillAfterInfiniteLife();
    RegisterAddLifeCountdown();
    RaiseLifeUpdatedEvent();
}

// Goes through the request event, so the infinite-life check and the clock rule of
// OnRequestMinusLife apply here too.
void LifeModule::OnLevelQuit() {
    EventDispatcher::RaiseEvent(LifeEvents::REQUEST_MINUS_LIFE,
                                LifeEvents::RequestMinusLifeData(1));
}

void LifeModule::OnRequestMinusLife(const LifeEvents::RequestMinusLifeData& data) {
    if (IsInfiniteLifeActive()) {
        return;
    }
    // Read before the loss: leaving the cap starts the clock now, while a loss below the cap keeps
    // the progress already made towards the next life.
    const bool isResetTime = IsMaxLife();
    // The smallest int has no positive counterpart, so its negation is replaced by the largest
    // int.
    AddLife(data.amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                           : -data.amount,
            isResetTime);
}

void LifeModule::OnRequestRefillMaxLife(const LifeEvents::RequestRefillMaxLifeData& data) {
    auto* wallet = ModuleProvider::Get<CurrencyModule>();
    // Payment comes first. With no wallet or a refused spend, the lives and the fill count stay
    // unchanged and the caller is told false.
    if (wallet == nullptr || !wallet->ConsumeCurrency(_config->maxLifeRefillCost)) {
        if (data.result) {
            data.result(false);
        }
        return;
    }
    RefillMaxLife();
    _save->lifeFillCount = SaturatingAdd(_save->lifeFillCount, 1);
    KYV::PushAnalyticEvent(kyv::RefillLife("coin", _save->lifeFillCount));
    if (data.result) {
        data.result(true);
    }
}

void LifeModule::OnRequestAddLifeRA(const LifeEvents::RequestAddLifeDataRA& data) {
    // The callbacks may run after this call has returned, so they hold a weak reference to the
    // module and a copy of the result delegate instead of the event data.
    eng::WeakRef<LifeModule> self(this);
    const eng::Delegate<void(bool)> result = data.result;
    ShowRewardAds(
        "request_add_life",
        [self, result] {
            if (LifeModule* module = self.Get()) {
                // The clock is not reset, so a reward leaves the progress towards the next life as
                // it was.
                module->AddLife(module->_config->lifeRefillRACount, false);
                module->_save->lifeFillCount = SaturatingAdd(module->_save->lifeFillCount, 1);
                KYV::PushAnalyticEvent(
                    kyv::RefillLife("rewarded_ads", module->_save->lifeFillCount));
            }
            if (result) {
                result(true);
            }
        },
        [result] {
            if (result) {
                result(false);
            }
        });
}

void LifeModule::OnRequestAddInfiniteLife(const LifeEvents::RequestAddInfiniteLifeData& data) {
    AddInfiniteLife(data.duration);
}

void LifeModule::OnActivatePremium() {
    // A count equal to the normal cap had no refill running. If premium raises the cap, room opens
    // above it and the clock starts now; with other counts the clock is left alone.
    if (_save->currentLife != _config->maxLife) {
        return;
    }
    _save->lastAddLifeTicks = TimeUtils::NowTicks();
    RegisterAddLifeCountdown();
}

void LifeModule::OnApplicationPause(bool paused) {
    BaseModule::OnApplicationPause(paused);
    if (paused) {
        _hasPaused = true;
        // The countdown is dropped for the time away, which CheckLifeRefillOnOpen counts from the
        // saved clock instead.
        UnregisterAddLifeCountdown();
        return;
    }
    // A resume that no pause has preceded is ignored. After a real one the missed lives are added
    // first, then a still active infinite period gets its countdown back.
    if (_hasPaused) {
        CheckLifeRefillOnOpen();
        RegisterInfiniteLifeCountdown();
    }
}

}  // namespace kyv
