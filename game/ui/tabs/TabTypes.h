#pragma once

#include "game/core/base/MoveDirections.h"

namespace kyv {

// Positions of the home screen's tabs.
enum class HomeTabs : int { Home = 0, StickerPreview = 1, IAPShop = 2 };
// Positions of the in-game screen's tabs.
enum class IngameTabs : int { Gameplay = 0, Sticker = 1, IAPShop = 2 };

}  // namespace kyv
