#pragma once

#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace kyv {

// One button of a tab bar; a click on an unselected button asks its controller for its tab
// and plays the tab-change sound.
class BaseTabButton : public BaseUIBehaviour {
  public:
    eng::WeakRef<eng::Button> btn;
    // The controller's tab change, called with the button's index.
    std::function<void(int)> OnClick;

    virtual void Init(int index);
    virtual void Init() { isSelecting_ = false; }
    void OnClicked();
    void DoSelect();
    void DoUnSelect();
    void RefreshSize();

    int Index() const { return index_; }
    bool IsSelecting() const { return isSelecting_; }

    virtual void OnSelect() {}
    virtual void OnUnSelect() {}
    virtual void RefreshOnSelect() {}
    virtual void RefreshOnUnselect() {}

  protected:
    eng::Transform* ownTransform() const { return transform_; }

  private:
    friend class BaseTabController;
    eng::Transform* transform_ = nullptr;
    int index_ = 0;
    bool isSelecting_ = false;
};

// A tab button that widens and pops its icon when selected.
class ScaleTabButton : public BaseTabButton {
  public:
    eng::WeakRef<eng::RectTransform> buttonRect;
    eng::WeakRef<eng::RectTransform> focusIcon;
    eng::WeakRef<eng::GameObject> focus;
    eng::WeakRef<eng::GameObject> unFocus;

    void Init() override;
    void OnSelect() override;
    void OnUnSelect() override;
    void RefreshOnSelect() override;
    void RefreshOnUnselect() override;
    void SetupButton(eng::Vec2 focusSize, eng::Vec2 unFocusSize);

    eng::Vec2 focusSize() const { return focusSize_; }
    eng::Vec2 unFocusSize() const { return unFocusSize_; }

  private:
    static constexpr float kTweenSeconds = 0.2f;
    void StopTweens();
    void SetLooks(bool selected);
    void TweenSize(eng::Vec2 size);

    eng::Vec2 focusSize_{};
    eng::Vec2 unFocusSize_{};
};

}  // namespace kyv
