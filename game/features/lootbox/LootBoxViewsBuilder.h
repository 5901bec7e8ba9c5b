#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the loot-box views in the UI tree under `root`: the side panel over the in-game
// screen (one of its panels) and the opening popup in the global popup layer.
void AddLootBoxViews(eng::GameObject& root, UiArt& art);

}  // namespace kyv
