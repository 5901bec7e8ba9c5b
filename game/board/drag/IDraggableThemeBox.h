#pragma once

#include <memory>
#include <string>

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// A theme box as its drag ghost and the trash popup see it. The box's own picture is its
// IMerge::CurrentSprite; a dragged object that implements this role is a theme box, which
// can only be dragged to the trash field.
class IDraggableThemeBox {
  public:
    virtual ~IDraggableThemeBox() = default;
    // The finished count as the box shows it now ("{0}/{1}").
    virtual std::string CompletedCountText() const = 0;
    virtual bool IsBombBox() const = 0;
    // The theme's icon picture (the sticker set's avatar), or nullptr.
    virtual std::shared_ptr<eng::Sprite> ThemeIconSprite() const = 0;
    // The gems the box's removal costs.
    virtual int RemovePrice() const = 0;
};

}  // namespace kyv
