#pragma once

namespace kyv {

// Positions of the home screen's tabs.
enum class HomeTabs : int { Home = 0, StickerPreview = 1, IAPShop = 2 };
// Positions of the in-game screen's tabs.
enum class IngameTabs : int { Gameplay = 0, Sticker = 1, IAPShop = 2 };
// Which way a page slid last.
enum class MoveDirections : int { RightToLeft = 0, LeftToRight = 1 };

}  // namespace kyv
