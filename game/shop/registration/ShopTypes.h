#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The shop's module and configuration classes for the scene assembly: the ad gate
// ("_KYV.AdsModule"), the shop ("_KYV.IAPModule") and its timed offers
// ("_KYV.TimedOffersModule").
void RegisterShopTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
