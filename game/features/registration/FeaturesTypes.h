#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The progression features' module and configuration classes for the scene assembly: the
// piggy bank ("_KYV.PiggyBankModule"), the level chests ("_KYV.LevelChestModule",
// "_KYV.LevelChestV2Module"), the star chest ("_KYV.StarChestModule") and the game pass
// ("_KYV.GamePassModule").
void RegisterFeaturesTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
