#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace kyv {

// What a cell offers to the grid layout and the intros: its rectangle, a target size and
// anchored position the layout writes and the intros move it to, a way to put it at a
// world position and scale, and a way to show or hide it.
class ICustomGridCell {
  public:
    virtual ~ICustomGridCell() = default;
    virtual eng::RectTransform* RectTransform() = 0;
    virtual eng::Vec2 Size() const = 0;
    virtual void SetSize(eng::Vec2 size) = 0;
    virtual eng::Vec2 Position() const = 0;
    virtual void SetPosition(eng::Vec2 position) = 0;
    virtual void SetPosAndScale(eng::Vec3 worldPosition, eng::Vec3 scale) = 0;
    virtual void SetActive(bool active) = 0;
};

// A cell held by the component that implements it, so a destroyed cell reads as none.
class GridCellRef {
  public:
    GridCellRef() = default;
    GridCellRef(ICustomGridCell* cell)  // NOLINT: a cell converts to its reference
        : component_(dynamic_cast<eng::Component*>(cell)) {}

    ICustomGridCell* Get() const { return dynamic_cast<ICustomGridCell*>(component_.Get()); }
    ICustomGridCell* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    eng::WeakRef<eng::Component> component_;
};

}  // namespace kyv
