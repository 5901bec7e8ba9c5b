#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Adds the economy's views to the UI module's object tree made by UISceneBuilder: the top
// bar of lives, energy, coins and gems on the home screen and of energy, coins and gems on
// the in-game screen, and, in the global layer, the refill-energy, super-charge,
// refill-life and reward-claim popups with the super-charge offer's host. Screens or layers
// missing from the tree are skipped.
void AddEconomyViews(eng::GameObject& uiRoot, std::shared_ptr<UiArt> art);

}  // namespace kyv
