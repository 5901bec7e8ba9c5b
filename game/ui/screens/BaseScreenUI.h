#pragma once

#include <any>
#include <functional>

#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Canvas;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace eng

namespace kyv {

class BaseTabController;
class UIModule;

// The base of every full screen and popup: show, pause, resume and dismiss, each with a
// hook before the animation and one after it, and for show and resume a later hook: the
// show's one frame later, the resume's at the end of the frame loop. Screens do not animate (the
// flag is ignored); popups replace the two animation steps. Every screen object carries a canvas
// (its sorting order places a popup in its stack) and an alpha group.
class BaseScreenUI : public BaseUIBehaviour {
  public:
    // The container of the screen's content; created at set-up when missing.
    eng::WeakRef<eng::RectTransform> groupAnimate;
    float duration = 0.2f;
    eng::Ease ease = eng::Ease::OutBack;

    // Called once by the UI module: wakes the object (its wake-up hooks run now), makes it
    // transparent with its content at scale 0, and switches it off again.
    void Init(UIModule* uiController);
    virtual void Init() {}

    virtual void Show(bool isAnimate, const std::any& data);
    virtual void Resume(bool isAnimate, const std::any& data);
    virtual void Pause(bool isAnimate, const std::any& data);
    virtual void Dismiss(bool isAnimate, const std::any& data);

    virtual void SetCanvasGroupState(bool state);
    virtual void SetActiveState(bool state);
    // The sorting order of the screen's canvas (the popup stack sets it).
    void SetShowOrder(int order);

    // The tab bar of a screen that has one (the back button returns to its first tab).
    virtual BaseTabController* TabController() const { return nullptr; }

    eng::Canvas* canvas() const;
    UIModule* uiModule() const { return uiModule_; }

  protected:
    virtual void OnShowCompleted();
    virtual void OnResumeCompleted();
    virtual void ShowAnim(bool isAnimate, std::function<void()> onComplete);
    virtual void DismissAnim(bool isAnimate, std::function<void()> onComplete);

    virtual void BeforeShow(const std::any& /*data*/) {}
    virtual void AfterShow() {}
    virtual void AfterShowOneFrame() {}
    virtual void BeforeResume(const std::any& /*data*/) {}
    virtual void AfterResume() {}
    virtual void AfterResumeOneFrame() {}
    virtual void BeforePause(const std::any& /*data*/) {}
    virtual void AfterPause() {}
    virtual void BeforeDismiss(const std::any& /*data*/) {}
    virtual void AfterDismiss() {}

    // Completes at once every tween filed under the screen's transform.
    void CompleteOwnTweens();
    eng::CanvasGroup* canvasGroup() const;
    eng::Transform* ownTransform() const { return transform_; }

  private:
    eng::Task<void> AfterShowNextFrame();
    eng::Task<void> AfterResumeNextFrame();

    eng::Transform* transform_ = nullptr;
    eng::WeakRef<eng::Canvas> canvas_;
    eng::WeakRef<eng::CanvasGroup> canvasGroup_;
    UIModule* uiModule_ = nullptr;
};

}  // namespace kyv
