#pragma once

#include "engine/math/Vector.h"
#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// A currency counter on screen, as the UI module finds it for the currency fly: which
// currency it counts and where its icon is.
class ICurrencyCounterUI {
  public:
    virtual ~ICurrencyCounterUI() = default;
    virtual CurrencyTypes CounterType() const = 0;
    virtual eng::Vec3 IconWorldPosition() const = 0;
};

}  // namespace kyv
