#pragma once

#include <memory>

namespace eng {
class GameObject;
class PrefabLibrary;
class RectTransform;
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class ConfigTypes;
class IThemeGallery;
class ModuleTypes;
class UiArt;

// The template name of the UI module's object tree (the module configuration names it).
inline constexpr const char* kUIModulePrefab = "UIModule";

// Builds the UI module's object tree: made with the root canvas (its scaler keeps the
// 1080×1920 frame on screen at 9:16, with bars around it), then one call per layer, in the
// order the layers are discovered. Each group is a canvas whose sorting order is the group's
// value, holding its main screen, its popup controller and its popups.
class UISceneBuilder {
  public:
    UISceneBuilder(eng::Scene& scene, eng::Transform* parent);

    // Home (0): ScreenHome with the tabs Home (the gallery of `gallery`), StickerPreview and
    // IAPShop, and the home popup controller.
    void AddHomeGroup(std::shared_ptr<IThemeGallery> gallery);
    // Ingame (100): ScreenInGame with the tabs Gameplay, Sticker and IAPShop and the home
    // button, and the in-game popup controller.
    void AddIngameGroup();
    // Global (200): the popups over either screen, belonging to no group, and the loading
    // popup.
    void AddGlobalLayer();

    eng::GameObject& root() const;

  private:
    eng::Scene& scene_;
    std::shared_ptr<UiArt> art_;
    eng::RectTransform* root_ = nullptr;
    eng::RectTransform* frame_ = nullptr;
};

// Adds the UI module's object tree to the template library: the root canvas with its
// scaler and letterbox, the Home, Ingame and Global layers with their main screens, popup
// controllers, tab bars and pages, and the loading popup. The home gallery reads `gallery`.
void RegisterUIPrefabs(eng::PrefabLibrary& prefabs, std::shared_ptr<IThemeGallery> gallery);

// The module classes of the UI ("_KYV.UIModule") and the stand-ins it brings along.
void RegisterUIModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
