#pragma once

#include <memory>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/boosters/helpers/HelperConfig.h"
#include "game/economy/boosters/helpers/HelperSaveData.h"
#include "game/economy/rewards/RewardTargets.h"

namespace kyv {

// The helper items the player holds: counts added by rewards, purchases and the first-time
// gift, spent by the in-game buttons. Each level win reports the uses of every type and
// starts the level's use counts again.
class HelperModule : public BaseModule, public ISaveableModule, public IHelperRewards {
  public:
    static constexpr const char* kTypeName = "_KYV.HelperModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<HelperSaveData>& Save() const { return _save; }
    const HelperConfig& Config() const { return *_config; }

    void AddHelper(HelperTypes type, int amount) override;
    void SetHelper(HelperTypes type, int amount);
    bool ConsumeHelper(HelperTypes type, int amount);
    int GetHelper(HelperTypes type) const;

    // One row per helper type, "Add " and the type's name.
    std::vector<CheatRow> CheatRows();

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnLevelWin();

    std::shared_ptr<HelperConfig> _config = std::make_shared<HelperConfig>();
    std::shared_ptr<HelperSaveData> _save = std::make_shared<HelperSaveData>();
};

}  // namespace kyv
