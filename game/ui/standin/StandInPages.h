#pragma once

#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {

// Pages whose content comes with later subsystems (the sticker book, the shop): they hold
// their place in the tab bars and slide like every page, and show an empty panel until then.
// The sticker pages' places (the home preview, the in-game sticker page) are held by plain
// sliding pages that the sticker book's builders replace.
class TabShop : public SlideTabUI {};

}  // namespace kyv
