/*
 * Enters the shop's configuration and module classes in the two type registries, with each
 * feature's configuration ahead of its module.
 */
#include "game/shop/registration/ShopTypes.h"

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/shop/ads/AdsModule.h"
#include "game/shop/ads/AdsModuleConfig.h"
#include "game/shop/catalogue/IAPModuleConfig.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/shop/daily/ShopDailyRewardModule.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/offers/TimedOffersModule.h"

namespace kyv {

void RegisterShopTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<AdsModuleConfig>();
    configTypes.Register<IAPModuleConfig>();
    // Products are a configuration type of their own, and the shop's configuration refers to them
    // by pointer.
    configTypes.Register<IAPProductData>();
    moduleTypes.Register<AdsModule>();
    moduleTypes.Register<IAPModule>();
    moduleTypes.Register<TimedOffersModule>();
    configTypes.Register<ShopDailyRewardModuleConfig>();
    moduleTypes.Register<ShopDailyRewardModule>();
}

}  // namespace kyv
