#pragma once

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
}  // namespace eng

namespace kyv {

// The settings popup: its toggles (placed in it) and buttons for the support mail,
// restoring purchases, the privacy page and withdrawing the player's consent (shown only
// while consent is stored).
class PopupSettings : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSettings";

    eng::WeakRef<eng::Button> btnService;
    eng::WeakRef<eng::Button> btnRestore;
    eng::WeakRef<eng::Button> btnPrivacy;
    eng::WeakRef<eng::Button> btnWithdrawConsent;

    ScreenType Type() const override { return ScreenType::Of<PopupSettings>(); }

    void OnClickService();
    void OnClickRestore();
    void OnClickPrivacy();
    void OnClickWithdrawConsent();

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
    // Shows the withdraw button exactly while the player's consent is stored.
    void RefreshConsentButton();
};

// The in-game settings: pauses the game while it is open.
class PopupSettingsIngame : public PopupSettings {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSettingsIngame";

    eng::WeakRef<eng::Button> btnGiftcode;
    eng::WeakRef<eng::Button> btnDownload;

    ScreenType Type() const override { return ScreenType::Of<PopupSettingsIngame>(); }

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;
};

// An empty popup that covers the screen while the shop waits for a purchase.
class PopupFakeLoading : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupFakeLoading";
    ScreenType Type() const override { return ScreenType::Of<PopupFakeLoading>(); }
};

}  // namespace kyv
