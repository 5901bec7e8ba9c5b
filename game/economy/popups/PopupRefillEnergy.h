#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

class SkeletalGraphicWrapper;

// Refills energy for gems or for an advertisement. A refill hides the buttons, flies the
// energy icon and closes the popup; only once the popup is gone does it tell the game that
// energy was refilled ("Energy.ON_REFILL_ENERGY"), so an offer that follows opens over the
// screen, not over this popup. Too few gems send the player to the in-game shop.
class PopupRefillEnergy : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupRefillEnergy";
    ScreenType Type() const override { return ScreenType::Of<PopupRefillEnergy>(); }

    eng::WeakRef<eng::GameObject> groupBtnRefills;
    eng::WeakRef<eng::Button> btnRefillGem;
    eng::WeakRef<eng::Button> btnRefillRA;
    // The title: it asks "Out of energy?" only when the energy is out; opened from the energy
    // bar with energy left, it offers more.
    eng::WeakRef<eng::Text> txtTitle;
    // The title and the decoration pop in once as the popup shows.
    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;
    std::string animTitle = "start";
    std::string animDecor = "start";
    static constexpr const char* kOutOfEnergyTitle = "Out of energy?";
    static constexpr const char* kMoreEnergyTitle = "More energy?";

    void OnRefillGem();
    void OnRefillRA();
    bool isRefill() const { return isRefill_; }

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;

  private:
    void OnGemResult(bool paid);
    void OnAdResult(bool watched);
    void OnRefilled();

    bool isRefill_ = false;
};

}  // namespace kyv
