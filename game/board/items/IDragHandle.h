#pragma once

namespace kyv {

class IMerge;

// The drag component of a board object, as the object itself meets it: set up each time the
// object is taken from the pool, switched off, and told to drop a ghost it shows (a burning
// piece does both).
class IDragHandle {
  public:
    virtual ~IDragHandle() = default;
    virtual void Setup(IMerge* item) = 0;
    virtual void SetDraggble(bool able) = 0;
    // Drops the ghost at once, without any effect on the object.
    virtual void Remove() = 0;
};

}  // namespace kyv
