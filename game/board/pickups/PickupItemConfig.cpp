/*
 * Loads the special item kinds and looks them up for the board. LoadSpecialItemConfig fetches the
 * asset and runs Init, which builds each kind's level map; GetSpecialData then turns a level id
 * into the kind it belongs to. RegisterSpecialItemConfigTypes has to run before such an asset is
 * loaded, so that the loader knows the classes.
 */
#include "game/board/pickups/PickupItemConfig.h"

#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/config/ConfigTypes.h"

namespace kyv {

void SpecialItemConfig::Init() {
    BaseConfig::Init();
    for (const auto& data : specialItemDataList) {
        if (data) {
            data->Init();
        }
    }
    // The wave kinds are usually entries of the list; one held only here is built too.
    for (const auto& data : {energyItemDataSO, gemItemDataSO}) {
        // A kind that is in the list and in one of these fields runs Init twice; the second run
        // clears and refills its level map and keeps the sprites already set.
        if (data) {
            data->Init();
        }
    }
}

void SpecialItemConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.ReadRefList("specialItemDataList", specialItemDataList);
    reader.ReadRef("energyItemDataSO", energyItemDataSO);
    reader.ReadRef("gemItemDataSO", gemItemDataSO);
}

void SpecialItemConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.List(specialItemDataList);
    visitor.Field(energyItemDataSO);
    visitor.Field(gemItemDataSO);
}

std::shared_ptr<SpecialItemDataSO> SpecialItemConfig::GetSpecialData(
    const std::string& specialId) const {
    for (const auto& data : specialItemDataList) {
        // With a kind whose id is "gem", "gem_2" and "gem_bubble_2" both match. An empty id is
        // skipped because it would be found in every string and hide the kinds after it.
        if (data && !data->id.empty() && specialId.find(data->id) != std::string::npos) {
            return data;
        }
    }
    return nullptr;
}

std::shared_ptr<SpecialItemConfig> LoadSpecialItemConfig(ConfigAssets& assets) {
    auto config = assets.LoadAs<SpecialItemConfig>(kSpecialItemKindsAsset);
    if (config) {
        config->Init();
    }
    return config;
}

void SpecialItemSpawnConfigSO::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("energyPointFactor", energyPointFactor);
    reader.Read("gemPointFactor", gemPointFactor);
}

void RegisterSpecialItemConfigTypes(ConfigTypes& configTypes) {
    configTypes.Register<SpecialItemConfig>();
    configTypes.Register<SpecialItemSpawnConfigSO>();
    configTypes.Register<SpecialItemDataSO>();
    configTypes.Register<EnergyItemDataSO>();
    configTypes.Register<GemItemDataSO>();
}

}  // namespace kyv
