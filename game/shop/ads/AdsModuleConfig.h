#pragma once

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The ad gate's configuration: interstitials come only once the player has decorated
// `levelEnableShowFullAds` themes (remote configuration replaces the value when the loading
// popup closes), and the no-ads products are offered every `noAdsPromotionLevelInterval`
// player levels.
class AdsModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(AdsModuleConfig, "_KYV.AdsModuleConfig")

    int levelEnableShowFullAds = 0;
    int noAdsPromotionLevelInterval = 10;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
