/*
 * Fills the ad gate's two numbers from a configuration record, after the base class has read its
 * own fields.
 */
#include "game/shop/ads/AdsModuleConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void AdsModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("levelEnableShowFullAds", levelEnableShowFullAds);
    reader.Read("noAdsPromotionLevelInterval", noAdsPromotionLevelInterval);
}

}  // namespace kyv
