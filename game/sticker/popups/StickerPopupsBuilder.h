#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class PopupCompleteTheme;
class UiArt;

// Adds the theme-complete popup to the in-game popup layer of the UI tree under `uiRoot`;
// nullptr when the tree has no in-game layer.
PopupCompleteTheme* AddStickerPopups(eng::GameObject& uiRoot, std::shared_ptr<UiArt> art);

}  // namespace kyv
