#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

// Adds the level popups and the in-game settings popup to the in-game layer, and the notice
// toast to the global layer, of a UI tree made by the UISceneBuilder (`uiRoot` is its root).
// Their look is generated: rounded panels of the palette, large readable texts, the star
// and coin art, and the skeletal stand-in's motions for the stars.
void AddGamePopups(eng::GameObject& uiRoot);

}  // namespace kyv
