#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Component;
}  // namespace eng

namespace kyv {

class IAPOfferUI;
class SkeletalGraphicWrapper;

// A timed offer's popup: it pops its title and decoration in and closes itself when its
// offer is bought from its offer view or when the offer's time is up.
class PopupTimedOffer : public BasePopupUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<IAPOfferUI> iapOfferUI;
    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void BeforeShow(const std::any& data) override;
    void RemoveListeners() override;

  private:
    int successToken_ = 0;
    int endToken_ = 0;
};

// The lucky pack, offered while the player pops bubbles on the board.
class PopupLuckyPack : public PopupTimedOffer {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLuckyPack";
    ScreenType Type() const override { return ScreenType::Of<PopupLuckyPack>(); }
};

// The super pack, offered after a completed theme. Shown for a theme box, it asks for the
// box's gem bubble when it closes (in place of the theme-complete popup).
class PopupSuperPack : public PopupTimedOffer {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSuperPack";
    ScreenType Type() const override { return ScreenType::Of<PopupSuperPack>(); }

    // The theme box it was shown for, or none.
    eng::WeakRef<eng::Component> completedBox;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;
};

// A pack popup the loading-close moment may open once per run; any grant while it is open
// closes it.
class PopupStartupPack : public BasePopupUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;
    std::string animTitle = "start";
    std::string animDecor = "start";
    // Shown (or passed over) from the loading-close moment in this run; not saved.
    bool hasShowedThisSession = false;

    void ForceInitAwake(const std::any& data) override;
    // Whether the loading-close moment shows the popup now; sets the session flag.
    virtual bool ShouldShowAtLoadingClose() = 0;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;
    void RemoveListeners() override;

  private:
    void OnLoadingClose();
    void OnBuySuccess();
};

// The starter packs: greets a player low on energy or gems who has bought none.
class PopupWelcomeOffer : public PopupStartupPack {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupWelcomeOffer";
    static constexpr int kLowEnergy = 30;
    static constexpr int kLowGems = 60;
    ScreenType Type() const override { return ScreenType::Of<PopupWelcomeOffer>(); }
    bool ShouldShowAtLoadingClose() override;
};

// The ultimate bundle: greets a player who has bought a starter pack.
class PopupUltimateBundle : public PopupStartupPack {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupUltimateBundle";
    ScreenType Type() const override { return ScreenType::Of<PopupUltimateBundle>(); }
    bool ShouldShowAtLoadingClose() override;
};

}  // namespace kyv
