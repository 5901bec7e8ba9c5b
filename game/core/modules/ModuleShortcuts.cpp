// The short-cuts of the base behaviours to the modules this library owns.

#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

::Pools* BaseMono::Pools() {
    return ModuleProvider::Get<::Pools>();
}

}  // namespace kyv
