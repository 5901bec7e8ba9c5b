#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace kyv {

// Sits on a gallery card's lock overlay: while the overlay shows, the theme's name moves to
// the card's upper half, so that it and the "Locked" line below it never overlap; once the
// overlay hides, the name is centred on the card again.
class LockedNameShift : public eng::Component {
  public:
    eng::WeakRef<eng::RectTransform> name;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Place(bool locked);
};

}  // namespace kyv
