#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/features/lootbox/LootBoxModuleConfig.h"
#include "game/features/lootbox/LootBoxSaveData.h"

namespace kyv {

// Counts merges and decides when the board drops a loot box: while the feature flag is on,
// enough themes are decorated and no box is on the board, each merge counts toward the
// next box; the day's first box is level 1, each further one a level higher, and no more
// come that day once every level has appeared. It also grants an opened box's rewards.
class LootBoxModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LootBoxModule";

    // The ids of the energy and gem pick-up kinds (the pick-up configuration's).
    std::string energyPickupKind = "energy";
    std::string gemPickupKind = "gem";
    // The pick-up id of a kind's level ("energy_1").
    std::string EnergyPickupId(int level) const;
    std::string GemPickupId(int level) const;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<LootBoxSaveData>& Save() const { return _save; }
    const LootBoxModuleConfig& ThisConfig() const { return *_config; }
    // For tests and tools that tune the rows at run time.
    void SetConfig(std::shared_ptr<LootBoxModuleConfig> config);

    void OnMergeItemSuccess();
    // The day of the last spawn is today (local clock).
    bool IsSameDay() const;
    // Spawns the row's pick-ups after the walk; an AutoMerge merges at once.
    void ReceiveReward(const LootBoxConfig& row);

    // "Spawn LootBox level", "Spawn Next LootBox", "Set Merge Success LootBox".
    std::vector<CheatRow> CheatRows();

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    std::shared_ptr<LootBoxModuleConfig> _config = std::make_shared<LootBoxModuleConfig>();
    std::shared_ptr<LootBoxSaveData> _save = std::make_shared<LootBoxSaveData>();
};

}  // namespace kyv
