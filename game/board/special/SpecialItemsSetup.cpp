/*
 * Creates the special item controller and the special item panel and links them to the objects
 * that use them. The controller takes its item data and spawn settings from the configuration
 * assets. The panel is built under the in-game screen and entered in that screen's panel list.
 */
#include "game/board/special/SpecialItemsSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/special/SpecialItemConfig.h"
#include "game/board/special/SpecialItemController.h"
#include "game/board/special/SpecialItemPanel.h"
#include "game/board/special/SpecialItemPanelBuilder.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/ingame/ScreenInGame.h"

namespace kyv {

SpecialItemController& AddSpecialItemController(eng::Scene& scene, ConfigAssets& assets) {
    auto& controller =
        scene.CreateGameObject("SpecialItemController").AddComponent<SpecialItemController>();
    // A configuration that fails to load leaves both item data fields as the component made them;
    // the controller is still returned.
    if (auto config = assets.LoadAs<SpecialItemConfig>(SpecialItemConfig::kConfigName)) {
        config->Init();
        controller.energyItemData = config->energyItemDataSO;
        controller.gemItemData = config->gemItemDataSO;
    }
    controller.specialItemSpawnConfig =
        assets.LoadAs<SpecialItemSpawnConfigSO>(SpecialItemSpawnConfigSO::kConfigName);
    return controller;
}

SpecialItemPanel& AddSpecialItemPanel(eng::Scene& scene, ScreenInGame& screen, UiArt& art) {
    SpecialItemPanel& panel = BuildSpecialItemPanel(scene, &screen.transform(), art);
    // The panel is listed before the check below, so a screen that wakes later finds it there.
    screen.panels.push_back(eng::WeakRef<eng::Component>(&panel));
    // A screen that woke already set its panels up.
    if (screen.HasAwoken()) {
        panel.Init();
    }
    return panel;
}

void AddSpecialItemPanel(eng::Scene& scene, eng::GameObject& uiRoot) {
    if (auto* screen = uiRoot.GetComponentInChildren<ScreenInGame>(true)) {
        UiArt art;
        AddSpecialItemPanel(scene, *screen, art);
    }
}

}  // namespace kyv
