#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// Lets a screen element raise a coin fly between two fixed points (bound to a control or an
// animation of the element).
class UICurrencyEffect : public BaseMono {
  public:
    eng::WeakRef<eng::Transform> startPos;
    eng::WeakRef<eng::Transform> goldEndPos;

    // Raises "Currency.CURRENCY_FLY" for coins from `startPos` to `goldEndPos`. Only coins
    // fly this way: any other currency is refused with an error and nothing is raised.
    void PlayEffect(CurrencyTypes currencyType, int amount, std::function<void()> onComplete);
};

}  // namespace kyv
