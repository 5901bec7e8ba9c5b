#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace kyv {

// The base of the popups that announce what the player's level unlocks: an icon, a
// description and a continue button whose tap runs OnClickContinue (closing the popup
// unless a popup does more).
class BaseUnlockPopup : public BasePopupUI {
  public:
    eng::WeakRef<eng::Image> imgIcon;
    eng::WeakRef<eng::Text> txtDescription;
    eng::WeakRef<eng::Button> btnContinue;

    virtual void OnClickContinue();

  protected:
    void InitAwake() override;
    void ShowDescription(const std::string& description);
};

}  // namespace kyv
