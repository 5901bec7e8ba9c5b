#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the level chest's and the star chest's views in the UI tree: their popups in the
// global popup layer and their buttons, with the progress bars, in the home page's row.
void AddChestViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
