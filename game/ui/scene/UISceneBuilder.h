#pragma once

#include <memory>

namespace eng {
class PrefabLibrary;
}  // namespace eng

namespace kyv {

class IThemeGallery;
class ModuleTypes;

// The template name of the UI module's object tree (the module configuration names it).
inline constexpr const char* kUIModulePrefab = "UIModule";

// Adds the UI module's object tree to the template library: the root canvas with its
// scaler and letterbox, the Home, Ingame and Global layers with their main screens, popup
// controllers, tab bars and pages, and the loading popup. The home gallery reads `gallery`.
void RegisterUIPrefabs(eng::PrefabLibrary& prefabs, std::shared_ptr<IThemeGallery> gallery);

// The module classes of the UI ("_KYV.UIModule") and the stand-ins it brings along.
void RegisterUIModuleTypes(ModuleTypes& moduleTypes);

}  // namespace kyv
