#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the shop in the UI tree: the shop pages of the home and in-game screens in place of
// their empty ones, the in-game shop popup, the purchase cover and status popups, and the
// bundle groups on the in-game start-pack and ultimate-pack buttons.
void AddShopViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
