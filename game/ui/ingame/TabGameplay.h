#pragma once

#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {

// The in-game screen's gameplay page, where the board shows through. Its board views come
// with the board; the page itself only slides.
class TabGameplay : public SlideTabUI {};

}  // namespace kyv
