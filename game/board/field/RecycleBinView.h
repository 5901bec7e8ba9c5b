#pragma once

#include <memory>

#include "engine/math/Vector.h"

namespace eng {
class Sprite;
}

namespace kyv {

// The bin animation at the trash field's centre: it shows a binned object's picture going in.
class IRecycleBinView {
  public:
    virtual ~IRecycleBinView() = default;
    virtual void RemoveItem(const std::shared_ptr<eng::Sprite>& currentSprite,
                            eng::Vec3 currentScale) = 0;
};

}  // namespace kyv
