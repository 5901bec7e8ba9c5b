#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The shop's module and configuration classes for the scene assembly: the ad gate
// ("_KYV.AdsModule"), the shop ("_KYV.IAPModule"), its timed offers
// ("_KYV.TimedOffersModule") and its daily gifts ("_KYV.ShopDailyRewardModule").
void RegisterShopTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
