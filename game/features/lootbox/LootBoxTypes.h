#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The loot-box module and its configuration, for the scene assembly.
void RegisterLootBoxTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
