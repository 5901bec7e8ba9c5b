#pragma once

#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {

// Pages whose content comes with later subsystems (the sticker book, the shop): they hold
// their place in the tab bars and slide like every page, and show an empty panel until then.
class TabStickerPreview : public SlideTabUI {};
class TabSticker : public SlideTabUI {};
class TabShop : public SlideTabUI {};

}  // namespace kyv
