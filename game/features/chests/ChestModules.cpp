/*
 * Runs reward tracks whose progress is earned in play and paid out on the home screen. Each
 * concrete module keeps its configuration, passes the rows to SetTrack and starts the base module
 * only if they are accepted; the save record loads after that, since seeding may walk the rows.
 * Win events only add progress, and UpdateProgress later compares it with the current row, grants
 * the row and shows the popup. The configuration must stay alive as long as the rows, which point
 * into its reward lists.
 */
#include "game/features/chests/ChestModules.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/LevelChestEvents.h"
#include "game/core/events/list/StarChestEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

int PlayerLevel() {
    auto player = Pool::Get<PlayerSecret>();
    return player ? player->level : 1;
}

template <typename PopupT>
void ShowClaim(const std::vector<RewardData>& rewards) {
    if (UIModule* ui = BaseMono::UI()) {
        // The popup's reward group accepts only an exact RewardList, so the plain rewards are
        // wrapped as optionals here.
        const RewardList list(rewards.begin(), rewards.end());
        ui->ShowPopup<PopupT>(true, ShowActions::PauseCurrent, list, ScreenGroupTypes::Base);
    }
}

}  // namespace

bool ChestTrackModule::SetTrack(std::vector<ChestRow> rows, int unlockLevel, int loopIndexStart,
                                const char* owner) {
    // Validation comes before anything is stored, so refused rows never reach the index arithmetic
    // or the claim loop. Callers must stop initialising on false, because the game object has been
    // given up for destruction.
    if (const std::string problem = ValidateChestRows(rows, loopIndexStart); !problem.empty()) {
        eng::Log::Error(std::string(owner) + ": configuration refused (" + problem +
                        "), the chest stays off");
        scene().Destroy(gameObject());
        return false;
    }
    rows_ = std::move(rows);
    unlockLevel_ = unlockLevel;
    loopIndexStart_ = loopIndexStart;
    return true;
}

void ChestTrackModule::InitSaveData() {
    BaseModule::InitSaveData();
    save_ = LoadSave();
    // Seeding happens once per record; later loads keep the saved row and progress even if the
    // player's level has moved on.
    if (!save_->isInit) {
        SeedFirstRun(*save_);
        save_->isInit = true;
    }
}

void ChestTrackModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                      {this, &ChestTrackModule::UpdateProgress});
}

void ChestTrackModule::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                        {this, &ChestTrackModule::UpdateProgress});
    BaseModule::RemoveListeners();
}

int ChestTrackModule::GetLoopedIndex(int i) const {
    const int n = static_cast<int>(rows_.size());
    if (i <= n) {
        return i;
    }
    // Past the last row, indices cycle through loopIndexStart_..n. With 5 rows and a loop start of
    // 3, index 6 gives 3, 8 gives 5 and 9 gives 3 again.
    return loopIndexStart_ + (i - n - 1) % (n - loopIndexStart_ + 1);
}

const ChestRow* ChestTrackModule::GetRewardFromIndex(int i) const {
    const int looped = GetLoopedIndex(i);
    for (const ChestRow& row : rows_) {
        if (row.index == looped) {
            return &row;
        }
    }
    // Reached for an index below 1, which GetLoopedIndex passes through unchanged and no row
    // carries.
    return nullptr;
}

void ChestTrackModule::UpdateProgress() {
    // The second pass publishes the new row after a claim. With progress 12 and target 10, the
    // first pass raises (12, 10) and claims; the 2 left over are dropped, and the second raises 0
    // against the next target and returns, since targets are at least 1.
    while (PlayerLevel() >= unlockLevel_) {
        const ChestRow* row = GetRewardFromIndex(save_->GetNextClaimedIndex());
        if (row == nullptr) {
            return;
        }
        _nextReward = row;
        _currentTarget = row->target;
        RaiseUpdate(save_->currentProgress, row->target);
        if (save_->currentProgress < row->target) {
            return;
        }
        // Rewards are granted before the popup opens, so they do not depend on the popup being
        // shown or closed.
        ClaimReward(*row);
        ShowClaimPopup(*row->rewards);
    }
}

void ChestTrackModule::ClaimReward(const ChestRow& row) {
    for (const RewardData& reward : *row.rewards) {
        RewardUtils::ClaimReward(reward, Source(), false);
    }
    save_->currentProgress = 0;
    save_->lastClaimedIndex += 1;
    // Raised last so that the save request follows the grants, the reset progress and the advanced
    // index together.
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

std::vector<CheatRow> ChestTrackModule::CheatRows(const char* addLabel, const char* setLabel) {
    // The callbacks hold the module weakly, as they can be called after it is gone, for example
    // when its configuration was refused.
    eng::WeakRef<ChestTrackModule> self(this);
    const int level = PlayerLevel();
    return {
        {addLabel, level,
         [self](int n) {
             if (ChestTrackModule* module = self.Get()) {
                 module->save_->currentProgress += n;
                 module->UpdateProgress();
             }
         }},
        {setLabel, level,
         [self](int n) {
             if (ChestTrackModule* module = self.Get()) {
                 // Makes row n the next to claim with at least 100 extra progress. For n = 4 the
                 // last claimed index becomes 3, and the immediate check opens row 4 if its target
                 // is within that progress and the player has reached the unlock level.
                 module->save_->currentProgress += 100;
                 module->save_->lastClaimedIndex = n - 1;
                 module->UpdateProgress();
             }
         }},
    };
}

bool LevelChestModule::TakeConfig(const std::shared_ptr<BaseModuleConfig>& config) {
    // On a null or unrelated configuration the default one stays. It has no rows, so SetTrack
    // refuses it.
    if (auto typed = std::dynamic_pointer_cast<LevelChestModuleConfig>(config)) {
        _config = std::move(typed);
    }
    return SetTrack(_config->Rows(), _config->unlockLevel, _config->loopIndexStart,
                    "LevelChestModule");
}

void LevelChestModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // The first-run seeding reads the rows, so they are kept before the record loads.
    if (TakeConfig(config)) {
        ChestTrackModule::Init(std::move(config));
    }
}

void LevelChestV2Module::Init(std::shared_ptr<BaseModuleConfig> config) {
    // This only logs. A plain level chest configuration still passes the cast in TakeConfig and
    // runs.
    if (std::dynamic_pointer_cast<LevelChestV2ModuleConfig>(config) == nullptr) {
        eng::Log::Error("LevelChestV2Module: the configuration is not a LevelChestV2ModuleConfig");
    }
    LevelChestModule::Init(std::move(config));
}

void LevelChestModule::AddListeners() {
    ChestTrackModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                      {this, &LevelChestModule::OnLevelWin});
}

void LevelChestModule::RemoveListeners() {
    // Unregistering names the same event and handler as AddListeners, and runs in reverse order,
    // own listener first and then the base's.
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                        {this, &LevelChestModule::OnLevelWin});
    ChestTrackModule::RemoveListeners();
}

void LevelChestModule::AddCheatcode() {
    ChestTrackModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows("Add Level Chest Progress", "Set Level Chest Index"));
}

std::shared_ptr<ChestSaveData> LevelChestModule::LoadSave() {
    // The V2 module inherits this method, so it uses the record under the same key.
    return BaseModule::GetSaveData<LevelChestSaveData>(LevelChestSaveData::kKey);
}

void LevelChestModule::OnLevelWin() {
    // Wins are counted without testing the unlock level, matching the seeding, which counts
    // completed levels from the first. The row itself opens at the next home-screen check.
    save_->currentProgress += 1;
}

int LevelChestModule::GetIndexFromLevel(int level, int& progress) const {
    // Level 26 means 25 completed levels. With targets of 10 each, rows 1 and 2 use up 20, giving
    // row 3 with progress 5; rows beyond the last are looked up through the loop.
    int remaining = std::max(0, level - 1);
    int k = 1;
    // Every target is at least 1, so the walk ends.
    for (const ChestRow* row = GetRewardFromIndex(k); row != nullptr && remaining >= row->target;
         row = GetRewardFromIndex(k)) {
        remaining -= row->target;
        ++k;
    }
    progress = remaining;
    return k;
}

void LevelChestModule::SeedFirstRun(ChestSaveData& save) {
    int progress = 0;
    const int row = GetIndexFromLevel(PlayerLevel(), progress);
    // Marks the row before the starting one as last claimed, so level 26 in that example stores
    // index 2 and progress 5.
    save.lastClaimedIndex = row - 1;
    save.currentProgress = progress;
}

void LevelChestModule::RaiseUpdate(int current, int target) {
    using LevelChest = EventList::LevelChest;
    EventDispatcher::RaiseEvent(this, LevelChest::UPDATE_LEVEL_CHEST,
                                LevelChest::UpdateLevelChestData(current, target));
}

void LevelChestModule::ShowClaimPopup(const std::vector<RewardData>& rewards) {
    ShowClaim<PopupClaimRewardLevelChest>(rewards);
}

void StarChestModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<StarChestModuleConfig>(config)) {
        _config = std::move(typed);
    }
    if (SetTrack(_config->Rows(), _config->unlockLevel, _config->loopIndexStart,
                 "StarChestModule")) {
        ChestTrackModule::Init(std::move(config));
    }
}

void StarChestModule::AddListeners() {
    ChestTrackModule::AddListeners();
    EventDispatcher::RegisterListener<EventList::GamePlay::BeforeLevelWinData>(
        this, EventList::GamePlay::BEFORE_LEVEL_WIN, {this, &StarChestModule::OnBeforeLevelWin});
}

void StarChestModule::RemoveListeners() {
    EventDispatcher::UnregisterListener<EventList::GamePlay::BeforeLevelWinData>(
        this, EventList::GamePlay::BEFORE_LEVEL_WIN, {this, &StarChestModule::OnBeforeLevelWin});
    ChestTrackModule::RemoveListeners();
}

void StarChestModule::AddCheatcode() {
    ChestTrackModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows("Add Star Chest Progress", "Set Star Chest Index"));
}

std::shared_ptr<ChestSaveData> StarChestModule::LoadSave() {
    // SeedFirstRun is not overridden for stars, so a new record keeps its own initial values.
    return BaseModule::GetSaveData<StarChestSaveData>(StarChestSaveData::kKey);
}

int StarChestModule::GetStarsFromPercentage(float percentage) const {
    const std::vector<float>& thresholds = _config->listTimePercentage;
    // NaN needs its own test: it compares false with the first threshold and would otherwise earn
    // a star.
    if (thresholds.empty() || std::isnan(percentage) || percentage < thresholds[0]) {
        return 0;
    }
    int stars = 1;
    // Counting stops at the first threshold not reached, so they are expected in ascending order.
    // With 0, 0.25 and 0.6, a share of 0.3 earns 2 stars.
    for (std::size_t i = 1; i < thresholds.size() && thresholds[i] <= percentage; ++i) {
        ++stars;
    }
    return stars;
}

void StarChestModule::OnBeforeLevelWin(const EventList::GamePlay::BeforeLevelWinData& data) {
    const int stars = GetStarsFromPercentage(data.remainingTimePercentage);
    save_->currentProgress += stars;
    // Raised for a win with 0 stars too, so listeners get a count for each win.
    EventDispatcher::RaiseEvent(this, EventList::StarChest::UPDATE_LEVEL_WIN_STARS, stars);
}

void StarChestModule::RaiseUpdate(int current, int target) {
    using StarChest = EventList::StarChest;
    EventDispatcher::RaiseEvent(this, StarChest::UPDATE_STAR_CHEST,
                                StarChest::UpdateStarChestData(current, target));
}

void StarChestModule::ShowClaimPopup(const std::vector<RewardData>& rewards) {
    ShowClaim<PopupClaimRewardStarChest>(rewards);
}

}  // namespace kyv
