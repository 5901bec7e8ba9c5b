#pragma once

#include <map>
#include <memory>

#include "game/core/events/shared/CurrencyTypes.h"

namespace eng {
class InlineSpriteRegistry;
class Sprite;
}  // namespace eng

namespace kyv {

// Generated icons of the currencies, in full colour: a gold coin, an energy bolt, a gem and
// a freeze crystal. Each is drawn once per art set.
class CurrencyIconArt {
  public:
    std::shared_ptr<eng::Sprite> Icon(CurrencyTypes type);
    // Inline icons for texts that show amounts of the currency: "<sprite=0>" draws its icon.
    std::shared_ptr<const eng::InlineSpriteRegistry> TextIcons(CurrencyTypes type);

  private:
    std::map<CurrencyTypes, std::shared_ptr<eng::Sprite>> sprites_;
    std::map<CurrencyTypes, std::shared_ptr<const eng::InlineSpriteRegistry>> textIcons_;
};

}  // namespace kyv
