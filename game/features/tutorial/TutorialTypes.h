#pragma once

namespace kyv {

class ConfigTypes;
class ModuleTypes;

// The tutorial module and its configuration, for the scene assembly.
void RegisterTutorialTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
