/*
 * Adds the special items' controller and panel to a scene and gives them their configuration and
 * art. The board builder looks for the controller in the scene to give it its board, so the
 * controller must exist by then to be found.
 */
#include "game/board/pickups/PickupsSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/pickups/PickupController.h"
#include "game/board/pickups/PickupItemConfig.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/board/pickups/PickupPanelBuilder.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/ingame/ScreenInGame.h"

namespace kyv {
namespace {

// The waves' tuning, as the asset folder names it.
constexpr const char* kSpawnAsset = "PickupSpawnConfig";

}  // namespace

SpecialItemController& AddSpecialItemController(eng::Scene& scene, ConfigAssets& assets) {
    auto& controller =
        scene.CreateGameObject("SpecialItemController").AddComponent<SpecialItemController>();
    // Without this configuration the controller keeps its initial kinds; the wave tuning below is
    // loaded either way.
    if (auto config = LoadSpecialItemConfig(assets)) {
        controller.energyItemData = config->energyItemDataSO;
        controller.gemItemData = config->gemItemDataSO;
    }
    controller.specialItemSpawnConfig = assets.LoadAs<SpecialItemSpawnConfigSO>(kSpawnAsset);
    return controller;
}

SpecialItemPanel& AddSpecialItemPanel(eng::Scene& scene, ScreenInGame& screen, UiArt& art) {
    SpecialItemPanel& panel = BuildSpecialItemPanel(scene, &screen.transform(), art);
    // The screen's list holds the panel weakly, so it does not keep the panel alive.
    screen.panels.push_back(eng::WeakRef<eng::Component>(&panel));
    // A screen that woke already set its panels up.
    if (screen.HasAwoken()) {
        panel.Init();
    }
    return panel;
}

void AddSpecialItemPanel(eng::Scene& scene, eng::GameObject& uiRoot) {
    // The search includes inactive objects, so a screen that is still switched off is found too.
    if (auto* screen = uiRoot.GetComponentInChildren<ScreenInGame>(true)) {
        AddSpecialItemPanel(scene, *screen, *UiArt::Of(scene));
    }
}

}  // namespace kyv
