#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the game pass's views in the UI tree: the pass, info and Premium popups in the global
// popup layer, the pass's button in the home page's row, and the pass's entry on the shop
// pages' Premium cards.
void AddGamePassViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
