#pragma once

#include <optional>

#include "engine/scene/Object.h"
#include "game/economy/boosters/helpers/HelperConfig.h"
#include "game/features/tutorial/BaseUnlockPopup.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Image;
}  // namespace eng

namespace kyv {

class BaseButtonHelper;
class HighLightCanvas;

// Announces a helper that the player's level unlocks; its data is the helper's
// HelperConfigData. Continue closes it and lifts the helper's button of the in-game screen
// above the highlight overlay with the hand on it; the next tap of that button ends the
// helper's tutorial for good.
class PopupUnlockHelper : public BaseUnlockPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupUnlockHelper";

    eng::WeakRef<eng::Image> imgTitle;

    ScreenType Type() const override { return ScreenType::Of<PopupUnlockHelper>(); }
    static HighLightCanvas* HighlightCanvas();
    const std::optional<HelperConfigData>& HelperData() const { return _helperConfigData; }

    void OnClickContinue() override;
    void CompleteHelper();

  protected:
    void BeforeShow(const std::any& data) override;

  private:
    // The first helper button of the in-game screen of that type, or null.
    BaseButtonHelper* FindHelperButton(HelperTypes type) const;

    std::optional<HelperConfigData> _helperConfigData;
};

}  // namespace kyv
