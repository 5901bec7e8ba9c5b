#pragma once

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Button;
}  // namespace eng

namespace kyv {

class IAPOfferUI;

// The button of a timed offer: it keeps its authored visibility until its offer starts,
// shows then, hides after a purchase from its offer view, and opens the offer's popup.
// Nothing hides it when the offer's time runs out.
class OfferIcon : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::Button> btn;
    eng::WeakRef<IAPOfferUI> offerUI;

    void ForceInitAwake(const std::any& data) override;

  protected:
    // The popup the button opens.
    virtual ScreenType PopupType() const = 0;
    void RemoveListeners() override;

  private:
    int startToken_ = 0;
    int successToken_ = 0;
};

class IconLuckyPack : public OfferIcon {
  protected:
    ScreenType PopupType() const override;
};

class IconSuperPack : public OfferIcon {
  protected:
    ScreenType PopupType() const override;
};

}  // namespace kyv
