#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/board/pickups/PickupItemData.h"
#include "game/core/config/BaseConfig.h"

namespace kyv {

class ConfigAssets;

// The special item kinds the board knows, and the two the gift waves use.
class SpecialItemConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(SpecialItemConfig, "_KYV.SpecialItemConfig")

    std::vector<std::shared_ptr<SpecialItemDataSO>> specialItemDataList;
    std::shared_ptr<SpecialItemDataSO> energyItemDataSO;
    std::shared_ptr<SpecialItemDataSO> gemItemDataSO;

    // Builds every kind's level map (and registers the asset).
    void Init() override;
    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;

    // The first kind, in list order, whose id is contained in `specialId`; nullptr when none.
    std::shared_ptr<SpecialItemDataSO> GetSpecialData(const std::string& specialId) const;
};

// The asset folder's name for the kinds (its file is PickupConfig.json): the class name is not
// the asset's name, so everything that needs the kinds loads them through here.
inline constexpr const char* kSpecialItemKindsAsset = "PickupConfig";

// The kinds of the asset folder, built and registered; nullptr (with the loader's error)
// when the asset is missing or holds another class.
std::shared_ptr<SpecialItemConfig> LoadSpecialItemConfig(ConfigAssets& assets);

// How much each currency spent weighs when a wave picks its kind.
class SpecialItemSpawnConfigSO : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(SpecialItemSpawnConfigSO, "_KYV.SpecialItemSpawnConfigSO")

    int energyPointFactor = 1;
    int gemPointFactor = 2;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
