#pragma once

#include <memory>

#include "game/core/events/shared/CurrencyTypes.h"

namespace eng {
class Sprite;
class Texture;
}  // namespace eng

namespace kyv {

// The generated pictures of special items: a bolt on a warm disc for energy, a cut stone on
// a cool disc for gems (any other currency draws a plain disc), larger for each level.
class SpecialItemArt {
  public:
    // The picture of a currency's items, drawn once and shared by the sprites of every level.
    static std::shared_ptr<eng::Texture> Picture(CurrencyTypes currency);
    // A level's sprite over the currency's picture: the same pixels, sized for the level.
    static std::shared_ptr<eng::Sprite> LevelSprite(const std::shared_ptr<eng::Texture>& picture,
                                                    CurrencyTypes currency, int level);
    // World size of a level's picture (its width and height, in board units).
    static float LevelSize(int level);
    // The see-through bubble drawn over an item, one board unit across.
    static std::shared_ptr<eng::Sprite> Bubble();
    // The ring of the selection marker, one board unit across.
    static std::shared_ptr<eng::Sprite> ChoosingRing();
};

}  // namespace kyv
