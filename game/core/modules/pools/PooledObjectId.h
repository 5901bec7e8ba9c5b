#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace kyv {

// Added to every instance the object pool makes: the template it was made from.
class PooledObjectId : public eng::Component {
  public:
    const eng::Prefab* prefab = nullptr;
};

// A template to make ahead of time (described for tooling; nothing reads it).
struct PoolData {
    const eng::Prefab* prefab = nullptr;
    int preSpawnCount = 0;
};

}  // namespace kyv
