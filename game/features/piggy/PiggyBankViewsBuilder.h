#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the piggy bank's views in the UI tree: its popup in the global popup layer and its
// button, with the coins' bar, in the home page's feature row.
void AddPiggyBankViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
