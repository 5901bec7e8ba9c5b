#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The shop's module and configuration classes for the scene assembly: the ad gate
// ("_KYV.AdsModule") and the shop ("_KYV.IAPModule").
void RegisterShopTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
