#pragma once

#include "engine/scene/Component.h"

namespace eng {

// Clips the elements below its object to its rectangle (as seen on screen, its bounding
// box when rotated); pointers outside it miss them too.
class RectMask2D : public Component {
  public:
    RectMask2D() : Component(kRoleUiRectMask) {}
};

// Clips the elements below its object to its rectangle, like RectMask2D; the Image on the
// same object is drawn only with `showMaskGraphic`.
class Mask : public Component {
  public:
    Mask() : Component(kRoleUiMask) {}
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace eng
