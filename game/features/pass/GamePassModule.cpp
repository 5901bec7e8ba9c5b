/*
 * Runs the pass from level wins to paid rewards, with its state in the save object and its rules
 * in the configuration. A win adds experience, UpdateProgress turns it into reached levels and
 * claimable states, and CollectClaimable with GrantAndShow pays them, both for a claim and at a
 * season's end. When the countdown finishes, the season is marked pending, and EndSeason closes it
 * once the home screen is showing. A change to experience, levels or tiers must be followed by
 * UpdateProgress, which also tells listeners.
 */
#include "game/features/pass/GamePassModule.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePassEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using PassEvents = EventList::GamePass;
using TimeEvents = EventList::Time;

constexpr double kCheatSeasonEndSeconds = 10.0;

}  // namespace

// A config of another type leaves the default one in place, whose level list is empty, so Validate
// refuses that as well. After a refusal BaseModule::Init is not reached and INIT_GAME_PASS_DONE is
// not raised.
void GamePassModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<GamePassModuleConfig>(config)) {
        _config = std::move(typed);
    }
    if (const std::string problem = _config->Validate(); !problem.empty()) {
        eng::Log::Error("GamePassModule: configuration refused (" + problem +
                        "), the game pass stays off");
        scene().Destroy(gameObject());
        return;
    }
    BaseModule::Init(std::move(config));
    EventDispatcher::RaiseEvent(this, PassEvents::INIT_GAME_PASS_DONE);
}

void GamePassModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<GamePassSaveData>(GamePassSaveData::kKey);
    // A first save needs its Locked states built from the configuration, but no season begins yet:
    // that waits for the home screen.
    if (!_save->isInit) {
        _save->ResetSeason(*_config, false, false);
        _save->isInit = true;
    }
}

void GamePassModule::InitStart() {
    BaseModule::InitStart();
    if (!IsFeatureUnlock()) {
        return;
    }
    UpdateProgress();
    // Only a running season has an end to count down to.
    if (!_save->isSeasonStarted || _save->isPendingEndSeason) {
        return;
    }
    // The season may have run out while the game was closed. It is only marked here;
    // OnScreenHomeShow settles it.
    if (GetTimeToEndSeason() <= TimeSpan::Zero()) {
        _save->isPendingEndSeason = true;
    } else {
        RegisterCountdown();
    }
}

void GamePassModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                      {this, &GamePassModule::OnLevelWin});
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                      {this, &GamePassModule::OnScreenHomeShow});
}

// Mirrors AddListeners with the same events and methods. The countdown is registered outside
// AddListeners, so it has to be dropped here too, or its callback would stay registered.
void GamePassModule::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                        {this, &GamePassModule::OnLevelWin});
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                        {this, &GamePassModule::OnScreenHomeShow});
    UnregisterCountdown();
    BaseModule::RemoveListeners();
}

// With no PlayerSecret in the pool the pass counts as locked.
bool GamePassModule::IsFeatureUnlock() const {
    auto player = Pool::Get<PlayerSecret>();
    return player && player->level >= _config->levelUnlock;
}

bool GamePassModule::IsActivatePremium() const {
    return _save->IsTierActive(GamePassTiers::Premium);
}

void GamePassModule::AddExp(int amount) {
    if (!IsFeatureUnlock()) {
        return;
    }
    _save->currentExp += amount;
    UpdateProgress();
}

// currentTargetLevel is the level being worked on; the ones below it are reached. Experience is
// spent level by level, so one call can pass several: with costs 0, 5 and 5, a player at level 0
// with 7 points pays 0, then 5, and stops at level 2 with 2 left.
void GamePassModule::UpdateProgress() {
    if (!IsFeatureUnlock()) {
        return;
    }
    const int maxLevel = _config->GetMaxLevel();
    while (_save->currentTargetLevel <= maxLevel) {
        const int cost = _config->GetRewardExp(_save->currentTargetLevel);
        if (_save->currentExp < cost) {
            break;
        }
        _save->currentExp -= cost;
        _save->currentTargetLevel += 1;
        // After the last level the target stands at maxLevel + 1, which keeps later calls out of
        // the loop until it is set back. Experience becomes the last level's full cost, matching
        // the row GetTargetRewardData goes on returning.
        if (_save->currentTargetLevel > maxLevel) {
            _save->currentExp = _config->GetRewardExp(maxLevel);
            break;
        }
    }
    UpdateClaimableRewards();
    RaiseUpdate();
}

// Only Locked states move on, so running this again does not reopen a claimed one. An inactive
// track is passed over and stays Locked; once its tier is activated, the next run opens the levels
// already reached.
void GamePassModule::UpdateClaimableRewards() {
    for (int level = 0; level < _save->currentTargetLevel; ++level) {
        for (GamePassTiers tier : kGamePassTiers) {
            if (!_save->IsTierActive(tier)) {
                continue;
            }
            GamePassRewardState* state = _save->GetRewardState(level, tier);
            if (state == nullptr || state->state != RewardClaimStates::Locked) {
                continue;
            }
            // A slot with nothing in it has nothing to claim: it never waits as claimable.
            const std::vector<RewardData>* rewards = _config->GetRewardsByLevelAndTier(level, tier);
            state->state = rewards == nullptr || rewards->empty() ? RewardClaimStates::Claimed
                                                                  : RewardClaimStates::Claimable;
        }
    }
}

// States turn to Claimed while their rewards are gathered, so a second call does not return the
// same rewards. The caller must therefore pay out what it gets.
std::vector<RewardData> GamePassModule::CollectClaimable() {
    std::vector<RewardData> merged;
    for (GamePassRewardState* state : _save->GetAllClaimableRewards()) {
        const std::vector<RewardData>* rewards =
            _config->GetRewardsByLevelAndTier(state->level, state->tier);
        if (rewards == nullptr || rewards->empty()) {
            continue;
        }
        for (const RewardData& reward : *rewards) {
            RewardUtils::TryCombineReward(merged, reward);
        }
        state->state = RewardClaimStates::Claimed;
    }
    return merged;
}

void GamePassModule::GrantAndShow(const std::vector<RewardData>& rewards) {
    if (rewards.empty()) {
        return;
    }
    // Payment does not depend on the popup: rewards are granted even when there is no UI module to
    // show them.
    for (const RewardData& reward : rewards) {
        RewardUtils::ClaimReward(reward, "gamepass", false);
    }
    if (UIModule* ui = UI()) {
        const RewardList list(rewards.begin(), rewards.end());
        ui->ShowPopup<PopupClaimRewardGamePass>(true, ShowActions::PauseCurrent, list,
                                                ScreenGroupTypes::Base);
    }
}

// The save is requested last, when the states are Claimed and the rewards granted, so it covers
// both.
void GamePassModule::ClaimRewards() {
    GrantAndShow(CollectClaimable());
    UpdateProgress();
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

// The target is one past the table once the pass is complete: with a top level of 30 it is 31, and
// the clamp gives row 30 rather than null.
const GamePassRewardData* GamePassModule::GetTargetRewardData() const {
    const int maxLevel = _config->GetMaxLevel();
    return _config->GetReward(std::min(_save->currentTargetLevel, maxLevel));
}

TimeSpan GamePassModule::GetTimeToEndSeason() const {
    const std::int64_t end = TimeUtils::AddDays(_save->seasonStartTicks, _config->seasonDuration);
    return TimeUtils::Diff(TimeUtils::NowTicks(), end);
}

void GamePassModule::OnScreenHomeShow() {
    if (!IsFeatureUnlock()) {
        return;
    }
    // ResetSeason clears the pending flag, so a season started here is not ended by the check
    // below.
    if (!_save->isSeasonStarted) {
        TryStartSeason();
    }
    if (_save->isPendingEndSeason) {
        EndSeason();
    }
}

void GamePassModule::TryStartSeason() {
    // The first season keeps a Premium bought before it began.
    _save->ResetSeason(*_config, true, true);
    RegisterCountdown();
    UpdateProgress();
}

void GamePassModule::EndSeason() {
    if (!IsFeatureUnlock() || !_save->isPendingEndSeason) {
        return;
    }
    _save->isPendingEndSeason = false;
    // The leftover rewards and the Premium test have to come before ResetSeason, which rebuilds
    // the states as Locked and leaves only the free track active.
    std::vector<RewardData> rewards = CollectClaimable();
    if (IsActivatePremium()) {
        for (const RewardData& reward : _config->endSeasonRewards) {
            RewardUtils::TryCombineReward(rewards, reward);
        }
    }
    GrantAndShow(rewards);
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
    // The new season counts from now, not from the old one's end, so time spent away does not
    // shorten it. The countdown is then registered again for the new end.
    _save->ResetSeason(*_config, true, false);
    RegisterCountdown();
    UpdateProgress();
}

// A tier activated late still pays for levels already reached: UpdateProgress makes their rewards
// claimable before ACTIVATE_PREMIUM is raised. A tier that was already active raises no event, but
// a save is still requested.
void GamePassModule::ActivateTier(const std::string& rewardId) {
    const GamePassTiers tier = GamePassUtils::GetTierFromRewardId(rewardId);
    if (_save->ActivateTier(tier)) {
        UpdateProgress();
        EventDispatcher::RaiseEvent(this, PassEvents::ACTIVATE_PREMIUM);
    }
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

// Dropping the earlier registration first keeps it to one, with the time left measured afresh. The
// season-end cheat relies on this after moving the start.
void GamePassModule::RegisterCountdown() {
    UnregisterCountdown();
    EventDispatcher::RaiseEvent(
        this, TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData({this, &GamePassModule::OnUpdateCountdown},
                                                GetTimeToEndSeason()));
    isCountdownRegistered_ = true;
}

void GamePassModule::UnregisterCountdown() {
    // Lets RemoveListeners and RegisterCountdown call this whether or not a countdown is running.
    if (!isCountdownRegistered_) {
        return;
    }
    EventDispatcher::RaiseEvent(
        this, TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
        TimeEvents::UnregisterUpdateCountdownData({this, &GamePassModule::OnUpdateCountdown}));
    isCountdownRegistered_ = false;
}

void GamePassModule::OnUpdateCountdown(TimeSpan /*remaining*/, bool isDone) {
    if (!isDone) {
        RaiseUpdateTime();
        return;
    }
    _save->isPendingEndSeason = true;
    UnregisterCountdown();
    RaiseUpdateTime();
    RaiseUpdate();
    UIModule* ui = UI();
    // Away from the home screen the season stays pending until OnScreenHomeShow picks it up.
    if (ui != nullptr && ui->IsShowingScreenGroup(ScreenGroupTypes::Home)) {
        EndSeason();
    }
}

// The event is given the addresses of the save's own lists, which later claims and resets change
// in place.
void GamePassModule::RaiseUpdate() {
    EventDispatcher::RaiseEvent(
        this, PassEvents::UPDATE_GAME_PASS,
        PassEvents::UpdateGamePassData(GetTimeToEndSeason(), &_save->listActivatedTiers,
                                       &_save->listRewardStates));
}

void GamePassModule::RaiseUpdateTime() {
    EventDispatcher::RaiseEvent(
        this, PassEvents::UPDATE_GAME_PASS_TIME,
        PassEvents::UpdateGamePassTimeData(_save->currentExp, GetTimeToEndSeason(),
                                           GetTargetRewardData()));
}

// The actions hold only a weak reference, so they do not keep the module alive and do nothing once
// it is gone.
std::vector<CheatRow> GamePassModule::CheatRows() {
    eng::WeakRef<GamePassModule> self(this);
    return {
        {"Add Game Pass Exp", 10,
         [self](int n) {
             if (GamePassModule* module = self.Get()) {
                 module->_save->currentExp += n;
                 module->UpdateProgress();
             }
         }},
        {"Set Game Pass Exp", 10,
         [self](int n) {
             if (GamePassModule* module = self.Get()) {
                 // This sets the target level to n and empties the experience. Locked levels below
                 // n open on the active tracks, and with 0 experience only levels that cost
                 // nothing are passed on top.
                 module->_save->currentExp = 0;
                 module->_save->currentTargetLevel = n;
                 module->UpdateProgress();
             }
         }},
        {"End Game Pass Season", 0,
         [self](int /*unused*/) {
             if (GamePassModule* module = self.Get()) {
                 // A season's end is not stored but derived from its start, so the start is moved
                 // back. With 30-day seasons it becomes now + 10 seconds - 30 days, and
                 // GetTimeToEndSeason then gives 10 seconds.
                 const std::int64_t soon =
                     TimeUtils::AddSeconds(TimeUtils::NowTicks(), kCheatSeasonEndSeconds);
                 module->_save->seasonStartTicks =
                     TimeUtils::AddDays(soon, -module->_config->seasonDuration);
                 module->RegisterCountdown();
             }
         }},
    };
}

void GamePassModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
