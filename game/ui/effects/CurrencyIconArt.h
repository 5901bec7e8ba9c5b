#pragma once

#include <map>
#include <memory>

#include "game/core/events/shared/CurrencyTypes.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// Generated icons of the currencies, in full colour: a gold coin, an energy bolt, a gem and
// a freeze crystal. Each is drawn once per art set.
class CurrencyIconArt {
  public:
    std::shared_ptr<eng::Sprite> Icon(CurrencyTypes type);

  private:
    std::map<CurrencyTypes, std::shared_ptr<eng::Sprite>> sprites_;
};

}  // namespace kyv
