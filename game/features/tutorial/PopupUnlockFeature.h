#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace kyv {

// Announces a board feature that the player's level brings; its data is the feature's
// UnlockConfig. Continue closes it.
class PopupUnlockFeature : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupUnlockFeature";

    eng::WeakRef<eng::Image> imgIcon;
    eng::WeakRef<eng::Text> txtDescription;
    eng::WeakRef<eng::Text> txtUnlock;
    eng::WeakRef<eng::Button> btnContinue;

    ScreenType Type() const override { return ScreenType::Of<PopupUnlockFeature>(); }
    // The headline: the feature's name followed by " Unlocked".
    static std::string Headline(const std::string& featureName) {
        return featureName + " Unlocked";
    }

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
};

}  // namespace kyv
