/*
 * Loads the module's own values and its references to nested configurations from a reader, and
 * presents the nested ones to a visitor. Both methods list their fields by hand, so a new nested
 * configuration has to be added to each.
 */
#include "game/board/module/GameModuleConfig.h"

#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/module/GameplayConfig.h"
#include "game/board/module/LevelConfig.h"
#include "game/board/module/LevelDifficultyConfig.h"
#include "game/board/module/ReviveConfig.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {

void GameModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("levelEnableBackToHome", levelEnableBackToHome);
    reader.Read("rewardWinLevel", rewardWinLevel);
    reader.Read("levelShowX2Reward", levelShowX2Reward);
    reader.Read("pushRadius", pushRadius);
    reader.Read("pushForceOnMerge", pushForceOnMerge);
    reader.Read("maxVisibleOpenBox", maxVisibleOpenBox);
    reader.Read("maxVisibleBox", maxVisibleBox);
    reader.Read("itemPhysicMaterial", itemPhysicMaterial);
    // The theme catalogue is not among these references: collectionConfig is assigned from
    // outside, and GameModule asks the provider for it when it is null.
    reader.ReadRef("levelConfig", levelConfig);
    reader.ReadRef("reviveConfig", reviveConfig);
    reader.ReadRef("levelDifficultyConfig", levelDifficultyConfig);
    reader.ReadRef("prefabConfig", prefabConfig);
    reader.ReadRef("gameplayConfig", gameplayConfig);
}

void GameModuleConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.Field(levelConfig);
    visitor.Field(reviveConfig);
    visitor.Field(levelDifficultyConfig);
    // Visited although Read does not load it, so a catalogue has to be assigned before the visit
    // to be included.
    visitor.Field(collectionConfig);
    visitor.Field(prefabConfig);
    visitor.Field(gameplayConfig);
}

}  // namespace kyv
