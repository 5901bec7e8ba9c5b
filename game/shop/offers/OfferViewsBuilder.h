#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the timed offers and the start-up packs in the UI tree: the lucky-pack, super-pack,
// welcome-offer and ultimate-bundle popups in the global popup layer, and the two offers'
// buttons with their countdowns in the home page's feature row.
void AddOfferViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
