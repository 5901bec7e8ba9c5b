#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/pickups/PickupLevel.h"
#include "game/core/config/BaseConfig.h"
#include "game/core/config/BaseSO.h"
#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// One kind of special item (energy or gems): what it pays out, what a pop costs, its levels,
// its wave sizes and bubble levels, and how long a bubble lives.
class SpecialItemDataSO : public BaseConfig, public BaseSO {
  public:
    MJ_CONFIG_TYPE(SpecialItemDataSO, "_KYV.SpecialItemDataSO")

    static constexpr int kDefaultBubbleLiveTime = 90;

    CurrencyTypes currencyType = CurrencyTypes::Energy;
    CurrencyTypes popRequireType = CurrencyTypes::Gem;
    std::vector<SpecialLevel> specialLevelList;
    std::string specialItemPrefab;
    // The sprite sets of the panel's payout and price texts (by name).
    std::string spriteAsset;
    std::string popSpriteAsset;
    std::vector<SpawnConfig> spawnConfigList;
    std::vector<BubbleSpawnConfig> bubbleSpawnConfigList;
    int bubbleLiveTime = kDefaultBubbleLiveTime;

    // Builds the level map; run before any look-up.
    void Init() override;
    void Read(const ConfigReader& reader) override;

    // "{id}_{n}" and "{id}_bubble_{n}".
    std::string LevelId(int level) const;
    std::string BubbleLevelId(int level) const;
    // The level's entry, or the first entry when the level is not in the list.
    const SpecialLevel& GetSpecialLevel(int level) const;
    // `currentLevel` is the one-based position of `specialLevel` in the list; true at the
    // last entry.
    bool IsMaxLevel(const SpecialLevel& specialLevel, int& currentLevel) const;
    // The entry of the highest threshold reached, or the first entry when none is.
    const SpawnConfig& GetSpawnConfig(int point) const;
    const BubbleSpawnConfig& GetBubbleSpawnConfig(int currencyCount) const;

  private:
    std::map<std::string, const SpecialLevel*> _levelMap;
};

class EnergyItemDataSO : public SpecialItemDataSO {
  public:
    MJ_CONFIG_TYPE(EnergyItemDataSO, "_KYV.EnergyItemDataSO")
};

class GemItemDataSO : public SpecialItemDataSO {
  public:
    MJ_CONFIG_TYPE(GemItemDataSO, "_KYV.GemItemDataSO")
};

class ConfigTypes;

// Registers the special items' configuration classes with the asset loader.
void RegisterSpecialItemConfigTypes(ConfigTypes& configTypes);

}  // namespace kyv
