#pragma once

#include "game/core/base/BaseMono.h"

namespace kyv {

// A helper's effect, on the button's object; the game defines no helper yet.
class BaseHelperLogic : public BaseMono {
  public:
    virtual void StartHelperLogic() {}
    virtual void StopHelperLogic() {}
};

}  // namespace kyv
