#pragma once

#include <memory>

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// The board's drag handler as the removal popup meets it: what was dropped on the trash
// field, and the two ways the drop ends (removed through the bin, or flown back).
class IItemDragHandler {
  public:
    virtual ~IItemDragHandler() = default;
    // The dragged object is a theme box (else a piece or another object).
    virtual bool IsThemeBox() const = 0;
    // The gems a theme box's removal costs.
    virtual int RemovePrice() const = 0;
    // The theme icon of a box, or the dragged object's current sprite.
    virtual std::shared_ptr<eng::Sprite> ThemeIcon() const = 0;
    virtual std::shared_ptr<eng::Sprite> CurrentSprite() const = 0;
    virtual void RemoveItem() = 0;
    virtual void ReturnItem() = 0;
};

}  // namespace kyv
