#pragma once

#include <memory>

#include "engine/math/Vector.h"

namespace eng {
class Sprite;
}

namespace kyv {

// Every board object the drag handler can move (pieces, special items, theme boxes). The
// property members answer with these defaults unless an implementer gives its own.
class IMerge {
  public:
    virtual ~IMerge() = default;

    virtual void OnBeginDrag() = 0;
    virtual void OnEndDrag() = 0;
    virtual void Merge(bool isDebug) = 0;
    virtual void Remove(bool moveToTrash) = 0;
    virtual void RecybleBinRemove() = 0;
    virtual bool IsSameTypeItem(IMerge* checkingItem) = 0;

    virtual float MergeRadius() const { return 0.0f; }
    virtual std::shared_ptr<eng::Sprite> CurrentSprite() const { return nullptr; }
    virtual eng::Vec3 CurrentScale() const { return {1.0f, 1.0f, 1.0f}; }
    virtual bool IsMergeable() const { return true; }
};

}  // namespace kyv
