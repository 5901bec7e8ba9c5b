#pragma once

#include <any>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class InputField;
}

namespace kyv {

// The gift-code entry, opened from the in-game settings: the player types a code and
// confirms; a refused code shows "Invalid Gift Code!" over the popup and keeps the code
// typed, a redeemed one closes this popup and the settings. Confirm takes no tap while a
// redemption runs, so one code is never sent twice by a double tap.
class PopupGiftcode : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupGiftcode";
    static constexpr const char* kInvalidText = "Invalid Gift Code!";

    eng::WeakRef<eng::InputField> inputField;
    eng::WeakRef<eng::Button> confirmBtn;

    ScreenType Type() const override { return ScreenType::Of<PopupGiftcode>(); }

    void OnClickConfirm();

  protected:
    void InitStart() override;
    void BeforeShow(const std::any& data) override;

  private:
    void SetConfirmEnabled(bool enabled);
    void ShowInvalid();
};

}  // namespace kyv
