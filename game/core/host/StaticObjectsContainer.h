#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace KYV {

// Marks the scene node whose children and grandchildren hold the controllers that live
// across scene loads. The controller host registers one container and keeps it.
class StaticObjectsContainer : public eng::Component {
  public:
    eng::WeakRef<eng::Transform> staticControllersParent;
};

}  // namespace KYV
