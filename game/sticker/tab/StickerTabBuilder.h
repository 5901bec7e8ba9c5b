#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class TabSticker;
class UiArt;

// Builds the sticker page into the in-game screen of the UI tree under `uiRoot`, in place of
// its empty sticker page, and hands it to the in-game tab controller as tab 1. Returns the
// tab, or nullptr when the tree has no in-game screen.
TabSticker* AddStickerTab(eng::GameObject& uiRoot, std::shared_ptr<UiArt> art);

}  // namespace kyv
