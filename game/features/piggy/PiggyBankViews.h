#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/core/events/list/PiggyBankEvents.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace kyv {

class SimpleProgressBar;
class SkeletalGraphicWrapper;

// The piggy bank's home button: revealed and unlocked with the bank, its bar shows the
// coins against the capacity, with a badge and "Full" once the bank is full.
class PiggyBankHomeIcon : public BaseButtonHomeIconUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<SimpleProgressBar> progressBar;
    eng::WeakRef<eng::GameObject> iconNoti;
    eng::WeakRef<eng::GameObject> txtFull;

    void ForceInitAwake(const std::any& data) override;
    void OnBtnClick() override;
    void SetUnlockLevel() override;
    void SetRevealLevel() override;

  protected:
    void RemoveListeners() override;
    void OnUpdate(const EventList::PiggyBank::UpdatePiggyBankData& data);
};

// The bank's button on the in-game screen: the same, opening the in-game popup.
class PiggyBankIngameIcon : public PiggyBankHomeIcon {
  public:
    void OnBtnClick() override;
};

// The bank: its coins and steps, the tier's picture and, from the first step on, the
// tier's product. Shows the last state the module raised.
class PopupPiggyBank : public BasePopupUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupPiggyBank";
    ScreenType Type() const override { return ScreenType::Of<PopupPiggyBank>(); }

    // Where the paid-out gems fly.
    eng::WeakRef<eng::Transform> gemBar;
    std::vector<eng::WeakRef<IAPProductUI>> listIAPUIs;
    eng::WeakRef<eng::Button> btnPlay;
    eng::WeakRef<SimpleProgressBar> progressBar;
    std::vector<eng::WeakRef<eng::Text>> txtStepTargetCoins;
    eng::WeakRef<eng::Text> txtCurrentCoin;
    eng::WeakRef<eng::RectTransform> currentCoinContainer;
    eng::WeakRef<eng::Text> txtTier;
    eng::WeakRef<eng::Text> txtDescription;
    eng::WeakRef<eng::GameObject> groupNextTier;
    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void InitAwake() override;
    void RemoveListeners() override;
    void BeforeShow(const std::any& data) override;
    virtual void UpdateIAPDisplay(const EventList::PiggyBank::UpdatePiggyBankData& data);

  private:
    void OnUpdate(const EventList::PiggyBank::UpdatePiggyBankData& data);
};

// The bank opened from the in-game screen: at step 0 it leaves the play button alone.
class PopupPiggyBankIngame : public PopupPiggyBank {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupPiggyBankIngame";
    ScreenType Type() const override { return ScreenType::Of<PopupPiggyBankIngame>(); }

  protected:
    void UpdateIAPDisplay(const EventList::PiggyBank::UpdatePiggyBankData& data) override;
};

// A product view of the bank's popup, whose product can be swapped.
class IAPPiggyBankUI : public IAPProductUI {
  public:
    void UpdateIAPData(const IAPProductData* data);
};

}  // namespace kyv
