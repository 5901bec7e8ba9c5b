#pragma once

#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {

// Pages whose content comes with later subsystems (the sticker book, the shop): they hold
// their place in the tab bars and slide like every page, and show an empty panel until then.
// The in-game sticker page's place is held by a plain sliding page that the sticker book's
// builder replaces.
class TabStickerPreview : public SlideTabUI {};
class TabShop : public SlideTabUI {};

}  // namespace kyv
