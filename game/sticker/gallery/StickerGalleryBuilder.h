#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class CatalogueThemeGallery;
class TabStickerPreview;
class UiArt;

// Puts the theme gallery into the home screen of the UI tree under `uiRoot`: the home list's
// cells become theme pictures read from `gallery`, and the preview page takes the place of
// the empty one as tab 1. Returns the preview tab, or nullptr without a home screen.
TabStickerPreview* AddStickerGallery(eng::GameObject& uiRoot,
                                     std::shared_ptr<CatalogueThemeGallery> gallery,
                                     std::shared_ptr<UiArt> art);

}  // namespace kyv
