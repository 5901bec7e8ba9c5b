#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace kyv {

class ConfigAssets;
class ScreenInGame;
class SpecialItemController;
class SpecialItemPanel;
class UiArt;

// The special items' place in the game scene: the controller object with the kinds and
// factors of the configuration assets (the kinds' level maps built), and the panel built
// under the in-game screen as one of the side panels it initialises when it wakes. The
// board the controller spawns on is given with SetBoard by the level controller.
SpecialItemController& AddSpecialItemController(eng::Scene& scene, ConfigAssets& assets);
SpecialItemPanel& AddSpecialItemPanel(eng::Scene& scene, ScreenInGame& screen, UiArt& art);
// The same under the in-game screen found in the UI tree `uiRoot`; nothing without one.
void AddSpecialItemPanel(eng::Scene& scene, eng::GameObject& uiRoot);

}  // namespace kyv
