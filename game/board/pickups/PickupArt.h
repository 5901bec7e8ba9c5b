#pragma once

#include <memory>

#include "game/core/events/shared/CurrencyTypes.h"

namespace eng {
class Sprite;
}

namespace kyv {

// The generated pictures of special items: a bolt on a warm disc for energy, a cut stone on
// a cool disc for gems (any other currency draws a plain disc), larger for each level.
class SpecialItemArt {
  public:
    static std::shared_ptr<eng::Sprite> LevelSprite(CurrencyTypes currency, int level);
    // World size of a level's picture (its width and height, in board units).
    static float LevelSize(int level);
    // The see-through bubble drawn over an item, one board unit across.
    static std::shared_ptr<eng::Sprite> Bubble();
    // The ring of the selection marker, one board unit across.
    static std::shared_ptr<eng::Sprite> ChoosingRing();
};

}  // namespace kyv
