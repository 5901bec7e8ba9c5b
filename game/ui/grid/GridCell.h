#pragma once

#include "game/ui/grid/ICustomGridCell.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// A plain grid cell: keeps its target size and position as values, applies the size to
// its rectangle when the layout sets it, and moves its rectangle when asked.
class GridCell : public BaseUIBehaviour, public ICustomGridCell {
  public:
    eng::RectTransform* RectTransform() override;
    eng::Vec2 Size() const override { return size_; }
    void SetSize(eng::Vec2 size) override;
    eng::Vec2 Position() const override { return position_; }
    void SetPosition(eng::Vec2 position) override { position_ = position; }
    void SetPosAndScale(eng::Vec3 worldPosition, eng::Vec3 scale) override;
    void SetActive(bool active) override { BaseMono::SetActive(active); }

  private:
    eng::Vec2 size_{};
    eng::Vec2 position_{};
};

}  // namespace kyv
