#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class ConfigTypes;
class ModuleTypes;
class UiArt;

// The rating popup in the global popup layer under `root`.
void AddRatingViews(eng::GameObject& root, UiArt& art);
// The rating module and its configuration, for the scene assembly.
void RegisterRatingTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
