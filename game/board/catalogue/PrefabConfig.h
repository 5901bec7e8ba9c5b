/*
 * Holds board template names as plain strings; no template is looked up or built here.
 */
#pragma once

#include <string>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// The templates of board objects, by template name.
class PrefabConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(PrefabConfig, "_KYV.PrefabConfig")

    std::string themeBoxPrefab;
    std::string itemPrefab;
    std::string lootBoxPrefab;
    std::string bombPrefab;
    std::string choosingSpecialPrefab;
    std::string choosingThemeBoxPrefab;
    std::string hintHand;
    std::string stickerImage;
    std::string stickerNumber;
    std::string mergeParticle;
    std::string smokeParticle;
    std::string bubbleExplode;
    std::string stickerSparkle;
    std::string openLootboxParticle;
    std::string mergeItemParticle;
    std::string mergeEnergyParticle;
    std::string mergeGemParticle;
    std::string mergeFullParticle;
    std::string burnParticle;

    // Fills the names above, which are empty until then. A field added to this class needs its own
    // line in the implementation, or it keeps its empty default.
    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
