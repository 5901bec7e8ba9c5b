#pragma once

#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The board features a level can announce.
enum class NewFeatureType : int { OneWay = 0, Layer = 1, Ice = 2, Bomb = 3, Lock = 4 };

// One feature announcement: the player level that shows it, its pictures by name, the
// popup's description and the feature's name for the headline.
struct UnlockConfig {
    NewFeatureType featureType = NewFeatureType::OneWay;
    int levelUnlock = 0;
    std::string iconFeature;
    std::string titleFeature;
    std::string description;
    std::string featureName;

    MJ_JSON_FIELDS(featureType, levelUnlock, iconFeature, titleFeature, description, featureName)
};

// The tutorial module's configuration: the feature announcements by level.
class TutorialModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(TutorialModuleConfig, "_KYV.TutorialModuleConfig")

    std::vector<UnlockConfig> listUnlockConfigs;

    // The first announcement, in list order, of exactly that level; nullptr when none.
    const UnlockConfig* GetUnlockConfig(int level) const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
