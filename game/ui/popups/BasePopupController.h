#pragma once

#include <any>
#include <typeindex>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/events/shared/ScreenGroupTypes.h"
#include "game/ui/popups/ShowActions.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Canvas;
}  // namespace eng

namespace kyv {

class BasePopupUI;

// The open popups of one layer as a stack (first entry the bottom, last the top), and the
// popups of that layer by their exact class. Each popup's canvas gets the sorting order
// base + 1, base + 2, ... from the bottom up.
class BasePopupController : public BaseUIBehaviour {
  public:
    ScreenGroupTypes groupType = ScreenGroupTypes::Base;

    virtual void Init();
    virtual void InitCanvas();
    virtual void InitPopups();

    virtual bool IsHavePopup(std::type_index type) const;
    template <typename T>
    bool IsHavePopup() const {
        return IsHavePopup(typeid(T));
    }
    template <typename T>
    T* GetPopup() const {
        return dynamic_cast<T*>(Find(typeid(T)));
    }

    virtual void Show(const ScreenType& type, bool isAnimate, ShowActions showAction,
                      const std::any& data);
    virtual void Show(BasePopupUI* popup, bool isAnimate, ShowActions showAction,
                      const std::any& data);
    template <typename T>
    void Show(bool isAnimate, ShowActions showAction, const std::any& data) {
        Show(ScreenType::Of<T>(), isAnimate, showAction, data);
    }
    virtual void Dismiss(const ScreenType& type, bool isAnimate);
    virtual void Dismiss(BasePopupUI* popup, bool isAnimate);
    template <typename T>
    void Dismiss(bool isAnimate) {
        Dismiss(ScreenType::Of<T>(), isAnimate);
    }

    virtual BasePopupUI* GetTopPopup() const;
    virtual void AddTopPopup(BasePopupUI* popup);
    virtual void RemoveTopPopup();
    virtual bool RemovePopup(BasePopupUI* popup);
    virtual void Reorder();
    void DismissAll(bool isAnimate);

    // The stack from the bottom up.
    std::vector<BasePopupUI*> Stack() const;
    int sortingOrderBase() const { return sortingOrder_; }

  private:
    struct Held {
        std::type_index type;
        eng::WeakRef<BasePopupUI> popup;
    };
    BasePopupUI* Find(std::type_index type) const;

    eng::WeakRef<eng::Canvas> canvas_;
    std::vector<Held> popups_;
    std::vector<eng::WeakRef<BasePopupUI>> linkedPopups_;
    int sortingOrder_ = 0;
};

// Markers of which controller serves which layer.
class GlobalPopupController : public BasePopupController {};
class HomePopupController : public BasePopupController {
  protected:
    void AddListeners() override {}
};
class IngamePopupController : public BasePopupController {};

}  // namespace kyv
