#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/features/tutorial/BaseUnlockPopup.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

// Announces a board feature that the player's level brings; its data is the feature's
// UnlockConfig. Continue closes it.
class PopupUnlockFeature : public BaseUnlockPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupUnlockFeature";

    eng::WeakRef<eng::Text> txtUnlock;

    ScreenType Type() const override { return ScreenType::Of<PopupUnlockFeature>(); }
    // The headline: the feature's name followed by " Unlocked".
    static std::string Headline(const std::string& featureName) {
        return featureName + " Unlocked";
    }

  protected:
    void BeforeShow(const std::any& data) override;
};

}  // namespace kyv
