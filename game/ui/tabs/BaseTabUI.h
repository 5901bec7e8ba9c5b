#pragma once

#include <any>
#include <functional>

#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/tabs/TabTypes.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace kyv {

class BaseTabController;

// One page of a tab controller. Show and dismiss run a before hook, the animation, an after
// hook and, one frame later, a last hook. The controller hands `Show` the index of the page
// that was current before, and `Dismiss` the index of the new page (an int in `data`).
class BaseTabUI : public BaseUIBehaviour {
  public:
    virtual void Init(BaseTabController* tabController, int index);
    virtual void Init() {}
    virtual void Show(const std::any& data);
    virtual void Dismiss(const std::any& data);

    virtual void BeforeParentShow(const std::any& /*data*/) {}
    virtual void AfterParentShow() {}
    virtual void AfterParentShowOneFrame() {}

    int Index() const { return index_; }
    BaseTabController* tabController() const { return tabController_; }

  protected:
    virtual void BeforeShow(const std::any& /*data*/) {}
    virtual void ShowAnim(std::function<void()> onComplete);
    virtual void OnShowCompleted();
    virtual void AfterShow() {}
    virtual void AfterShowOneFrame() {}
    virtual void BeforeDismiss(const std::any& /*data*/) {}
    virtual void DismissAnim(std::function<void()> onComplete);
    virtual void OnDismissCompleted();
    virtual void AfterDismiss() {}
    virtual void AfterDismissOneFrame() {}

  private:
    eng::Task<void> ShowOneFrameLater();
    eng::Task<void> DismissOneFrameLater();

    BaseTabController* tabController_ = nullptr;
    int index_ = 0;
};

// A page that slides in from the side on which its tab sits in the bar relative to the old
// tab, and out to the other side.
class SlideTabUI : public BaseTabUI {
  public:
    float slideDuration = 0.25f;
    eng::Ease slideEase = eng::Ease::OutQuad;

    void Init(BaseTabController* tabController, int index) override;

    MoveDirections slideDirection() const { return slideDirection_; }
    eng::Vec2 startPosition() const { return startPosition_; }
    eng::Vec2 targetPosition() const { return targetPosition_; }

  protected:
    void BeforeShow(const std::any& data) override;
    void ShowAnim(std::function<void()> onComplete) override;
    void BeforeDismiss(const std::any& data) override;
    void DismissAnim(std::function<void()> onComplete) override;
    void AfterDismiss() override;

    eng::RectTransform* rectTransform() const;

  private:
    eng::Tween SlideTo(std::function<void()> onComplete);
    void StopSlides();

    eng::WeakRef<eng::RectTransform> rectTransform_;
    eng::Vec2 startPosition_{};
    eng::Vec2 targetPosition_{};
    eng::Tween showTween_;
    eng::Tween dismissTween_;
    MoveDirections slideDirection_ = MoveDirections::RightToLeft;
};

}  // namespace kyv
