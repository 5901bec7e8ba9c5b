#pragma once

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace kyv {

class IItemDragHandler;
class PopupConfirmDelete;

// The removal popup's panel for anything but a theme box: free, no cooldown.
class RemoveOtherPanel : public BaseUIBehaviour {
  public:
    eng::WeakRef<eng::Image> imgItem;
    eng::WeakRef<eng::Button> btnConfirm;
    eng::WeakRef<eng::Button> btnNo;
    eng::WeakRef<eng::Button> btnClose;

    void SetParent(PopupConfirmDelete* parent) { _parent = parent; }
    void WireButtons();
    void BeforeShow(IItemDragHandler* handler);
    void OnConfirmClick();
    void OnNoClick();

  private:
    PopupConfirmDelete* _parent = nullptr;
    IItemDragHandler* _handler = nullptr;
};

}  // namespace kyv
