#pragma once

#include "engine/scene/Object.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace kyv {

class IItemDragHandler;
class PopupConfirmDelete;

// The removal popup's panel for a theme box: its icon and gem price, paid removal (at most
// once per cooldown, shown counting down with the gem button off) or, under the trash-bin
// upgrade, free removal with confirm and no.
class RemoveThemePanel : public BaseUIBehaviour {
  public:
    eng::WeakRef<eng::Image> imgTheme;
    eng::WeakRef<eng::Text> txtPrice;
    eng::WeakRef<eng::Button> btnGem;
    eng::WeakRef<eng::Button> btnConfirm;
    eng::WeakRef<eng::Button> btnNo;
    eng::WeakRef<eng::Button> btnClose;
    eng::WeakRef<eng::GameObject> timeBox;
    eng::WeakRef<eng::Text> countDownTxt;

    void SetParent(PopupConfirmDelete* parent) { _parent = parent; }
    void WireButtons();
    void BeforeShow(IItemDragHandler* handler);

    void OnGemClick();
    void OnConfirmClick();
    void OnNoClick();
    void OnCloseClick();
    // Sets up the cooldown look: counting down (gem button off) while a paid removal must
    // wait, otherwise the normal look.
    void RegisterRemoveThemeCountdown(bool isTrashBinUpgraded);
    void UnregisterRemoveThemeCountdown();
    bool IsCooldownLook() const;
    int price() const { return _price; }

    EventList::Time::CountdownCallback RemoveThemeCountdown() {
        return {this, &RemoveThemePanel::OnRemoveThemeCountdown};
    }

  protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void ToggleUIElement(bool isCooldown);
    void OnRemoveThemeCountdown(TimeSpan remaining, bool done);

    PopupConfirmDelete* _parent = nullptr;
    IItemDragHandler* _handler = nullptr;
    int _price = 0;
    bool _isCooldown = false;
};

}  // namespace kyv
