/*
 * Decides when merges earn a loot box and pays out the rewards of an opened one. Merge events run
 * OnMergeItemSuccess, which keeps its counts in the save record and asks the level to spawn the
 * next box once enough merges are made, within a daily limit. ReceiveReward turns a box's row into
 * pick-ups and merges on the board. InitSaveData has to run before the first merge event, because
 * the record is used without a null test.
 */
#include "game/features/lootbox/LootBoxModule.h"

#include <algorithm>
#include <string>

#include "game/board/level/LevelController.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/DateTime.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {
// Joins kind and level with an underscore: the kind "energy" at level 1 gives "energy_1", the id
// LootBox falls back on without this module.
std::string LootBoxModule::EnergyPickupId(int level) const {
    return energyPickupKind + "_" + std::to_string(level);
}

std::string LootBoxModule::GemPickupId(int level) const {
    return gemPickupKind + "_" + std::to_string(level);
}

void LootBoxModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A config of another type, or null, leaves the present one in place.
    if (auto typed = std::dynamic_pointer_cast<LootBoxModuleConfig>(config)) {
        _config = std::move(typed);
    }
    // Only the typed pointer was moved from, so config is still whole for the base.
    BaseModule::Init(std::move(config));
}

void LootBoxModule::SetConfig(std::shared_ptr<LootBoxModuleConfig> config) {
    if (config) {
        _config = std::move(config);
    }
}

void LootBoxModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<LootBoxSaveData>(LootBoxSaveData::kKey);
    _save->Init();
}

void LootBoxModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                      {this, &LootBoxModule::OnMergeItemSuccess});
}

void LootBoxModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener(this, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                        {this, &LootBoxModule::OnMergeItemSuccess});
}

bool LootBoxModule::IsSameDay() const {
    // Only the dates are compared: 23:59 and 00:01 fall on two days though they are two minutes
    // apart.
    return DateTime(_save->lastSpawnTicks).Date() == TimeUtils::TodayDate();
}

void LootBoxModule::OnMergeItemSuccess() {
    auto game = Game();
    kyv::LevelController* level = RegistryShortcuts::LevelController();
    // Merges that fail one of these tests or the next ones are not counted towards a box at all.
    if (!game || !game->enableLootBox || level == nullptr || level->IsFullLootBox()) {
        return;
    }
    auto player = PlayerData();
    if (!player || player->GetDecoratedCollectionCount() < _config->levelUnlock ||
        _config->boxList.empty()) {
        return;
    }
    const bool sameDay = IsSameDay();
    if (sameDay) {
        if (_save->spawnedCount >= _config->LevelCount()) {
            return;  // the day's boxes are used up
        }
    } else {
        // The day is taken from the last spawn, so this runs at every merge until the new day's
        // first box. The merge count is left alone, and merges made the day before still help
        // towards that box.
        _save->lastLootBoxLevel = 0;
        _save->spawnedCount = 0;
    }
    _save->mergeSuccessCount += 1;
    // The threshold is that of the box to come: after a level-2 box, row 3 decides. If it asks for
    // 20 merges, the 19th returns here and the 20th spawns the box.
    if (_save->mergeSuccessCount <
        _config->GetLootBoxConfig(_save->lastLootBoxLevel + 1).mergeCompleteToSpawn) {
        return;
    }
    _save->mergeSuccessCount = 0;
    // The level climbs by one with each box of the day and stays at the top row: with 5 levels, 4
    // leads to 5 and 5 to 5. A new day starts again at 1.
    const int next =
        sameDay ? std::clamp(_save->lastLootBoxLevel + 1, 1, _config->LevelCount()) : 1;
    _save->lastLootBoxLevel = next;
    level->SpawnLootBox(next, std::nullopt);
    // From here on IsSameDay holds for the rest of the day, which keeps the level and the spawn
    // count from being reset.
    _save->lastSpawnTicks = TimeUtils::NowTicks();
    _save->spawnedCount += 1;
}

void LootBoxModule::ReceiveReward(const LootBoxConfig& row) {
    kyv::LevelController* level = RegistryShortcuts::LevelController();
    if (level == nullptr) {
        return;
    }
    std::vector<std::string> pickups;
    for (const LootBoxReward& reward : row.rewardList) {
        switch (reward.rewardType) {
            case LootBoxRewardType::Energy:
                // A negative amount cast to size_t would become a huge count, so it is raised to 0
                // first. An amount of 3 adds the same id three times.
                pickups.insert(pickups.end(), static_cast<std::size_t>(std::max(0, reward.amount)),
                               EnergyPickupId(reward.level));
                break;
            case LootBoxRewardType::Gem:
                pickups.insert(pickups.end(), static_cast<std::size_t>(std::max(0, reward.amount)),
                               GemPickupId(reward.level));
                break;
            case LootBoxRewardType::AutoMerge:
                level->MergeAllPossible(false);
                break;
        }
    }
    // The pick-ups are spawned together after the loop, so an auto-merge runs before they are on
    // the board, wherever it stands in the list.
    level->SpawnSpecialItems(pickups);
}

std::vector<CheatRow> LootBoxModule::CheatRows() {
    // The rows' callbacks may be called after the module is gone, so they hold it weakly and do
    // nothing then.
    const eng::WeakRef<LootBoxModule> self(this);
    return {
        {"Spawn LootBox level", 2,
         [](int level) {
             if (kyv::LevelController* board = RegistryShortcuts::LevelController()) {
                 // Goes straight to the board: the merge count, the last level and the day's count
                 // stay as they are.
                 board->SpawnLootBox(level, std::nullopt);
             }
         }},
        {"Spawn Next LootBox", 0,
         [self](int) {
             if (LootBoxModule* module = self.Get()) {
                 module->_save->mergeSuccessCount =
                     module->_config->GetLootBoxConfig(module->_save->lastLootBoxLevel)
                         .mergeCompleteToSpawn;
                 // Takes the same path as a real merge, so the feature flag, the unlock level and
                 // the day's limit still apply.
                 module->OnMergeItemSuccess();
             }
         }},
        {"Set Merge Success LootBox", 119,
         [self](int count) {
             if (LootBoxModule* module = self.Get()) {
                 // Nothing spawns at once; the next merge adds one to this count and compares it
                 // with the threshold.
                 module->_save->mergeSuccessCount = count;
             }
         }},
    };
}

void LootBoxModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
