#pragma once

#include <any>
#include <typeindex>

#include "engine/scene/Object.h"
#include "game/core/events/shared/ScreenGroupTypes.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Canvas;
}  // namespace eng

namespace kyv {

class BasePopupController;
class BaseScreenUI;
class UIModule;

// One layer of the interface: a canvas whose sorting order is the group's value, one main
// screen and one popup stack. Showing the group brings it up with an empty popup stack.
class BaseScreenGroupController : public BaseUIBehaviour {
  public:
    ScreenGroupTypes groupType = ScreenGroupTypes::Base;
    eng::WeakRef<BasePopupController> popupController;
    eng::WeakRef<BaseScreenUI> mainScreen;

    virtual void Init(UIModule* uiModule, BasePopupController*& popupControllerOut);
    virtual void InitCanvas();
    virtual void InitPopupController(BasePopupController*& result);
    virtual bool IsMainScreenOfType(std::type_index type) const;
    template <typename T>
    bool IsMainScreenOfType() const {
        return IsMainScreenOfType(typeid(T));
    }
    virtual void Show(bool isAnimate, const std::any& data);
    virtual void Dismiss(bool isAnimate);

    eng::Canvas* canvas() const;

  private:
    UIModule* uiModule_ = nullptr;
    eng::WeakRef<eng::Canvas> canvas_;
};

}  // namespace kyv
