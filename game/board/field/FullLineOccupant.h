#pragma once

namespace kyv {

// A board object that the full-line test may count: numbered pieces once they have settled
// into the field. Objects without it (special items, bombs, boxes, walls) never count.
class IFullLineOccupant {
  public:
    virtual ~IFullLineOccupant() = default;
    virtual bool CountsOnFullLine() const = 0;
};

}  // namespace kyv
