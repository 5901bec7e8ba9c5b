/*
 * Runs a page's show and dismissal as a chain: before hook, animation, after hook, then a last
 * hook on the next frame. The animation owns the callback that continues the chain, so an override
 * of ShowAnim or DismissAnim must call it or the later hooks do not run. The plain page switches
 * its object on or off and continues at once. The sliding page picks its positions in the before
 * hook, tweens between them, and continues when the tween completes.
 */
#include "game/ui/tabs/BaseTabUI.h"

#include <utility>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace kyv {

void BaseTabUI::Init(BaseTabController* tabController, int index) {
    tabController_ = tabController;
    index_ = index;
    Init();
}

void BaseTabUI::Show(const std::any& data) {
    BeforeShow(data);
    ShowAnim([this] { OnShowCompleted(); });
}

void BaseTabUI::Dismiss(const std::any& data) {
    BeforeDismiss(data);
    DismissAnim([this] { OnDismissCompleted(); });
}

void BaseTabUI::ShowAnim(std::function<void()> onComplete) {
    // The object is activated before the callback, so AfterShow runs on an active page.
    gameObject().SetActive(true);
    onComplete();
}

void BaseTabUI::DismissAnim(std::function<void()> onComplete) {
    gameObject().SetActive(false);
    onComplete();
}

void BaseTabUI::OnShowCompleted() {
    AfterShow();
    StartCoroutine(ShowOneFrameLater(), true);
}

void BaseTabUI::OnDismissCompleted() {
    AfterDismiss();
    StartCoroutine(DismissOneFrameLater(), true);
}

eng::Task<void> BaseTabUI::ShowOneFrameLater() {
    co_await eng::NextFrame();
    AfterShowOneFrame();
}

eng::Task<void> BaseTabUI::DismissOneFrameLater() {
    co_await eng::NextFrame();
    AfterDismissOneFrame();
}

eng::RectTransform* SlideTabUI::rectTransform() const {
    return rectTransform_.Get();
}

void SlideTabUI::Init(BaseTabController* tabController, int index) {
    // The rectangle is stored before the base Init, which calls the Init() hook, so an override of
    // that hook can use rectTransform().
    rectTransform_ =
        eng::WeakRef<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(&transform()));
    BaseTabUI::Init(tabController, index);
}

// Both slides move the same position, so the old one has to end before another starts. A dismissal
// left running would also complete later, and AfterDismiss would hide a page that had just been
// shown again.
void SlideTabUI::StopSlides() {
    showTween_.Kill(false);
    dismissTween_.Kill(false);
}

void SlideTabUI::BeforeShow(const std::any& data) {
    // The payload must hold exactly an int; for another type any_cast gives null, and the page is
    // neither placed nor activated here.
    const int* previous = std::any_cast<int>(&data);
    eng::RectTransform* rect = rectTransform();
    if (previous == nullptr || rect == nullptr) {
        return;
    }
    StopSlides();
    const float w = rect->rect().width;
    const float y = rect->anchoredPosition().y;
    // Going from tab 0 to tab 1 on a page 1080 wide, this page starts at x = 1080 and moves to 0,
    // while the old page moves from 0 to -1080, so both travel left side by side. Equal indexes
    // leave the stored positions as they were.
    if (*previous < Index()) {
        startPosition_ = {w, y};
        targetPosition_ = {0, y};
        slideDirection_ = MoveDirections::RightToLeft;
    } else if (*previous > Index()) {
        startPosition_ = {-w, y};
        targetPosition_ = {0, y};
        slideDirection_ = MoveDirections::LeftToRight;
    }
    // The page is put at its start before it is activated, so it does not show at its old position
    // first. ShowAnim only starts the tween, so the activation has to happen here.
    rect->SetAnchoredPosition(startPosition_);
    gameObject().SetActive(true);
}

namespace {

eng::Tween SlideAnchored(eng::Scene& scene, eng::WeakRef<eng::RectTransform> rect, eng::Vec2 target,
                         float duration, eng::Ease ease) {
    return eng::TweenManager::Of(scene)
        .To([rect] { return rect.Get() ? rect.Get()->anchoredPosition() : eng::Vec2{}; },
            [rect](eng::Vec2 v) {
                if (auto* r = rect.Get())
                    r->SetAnchoredPosition(v);
            },
            target, duration)
        .SetEase(ease);
}

}  // namespace

eng::Tween SlideTabUI::SlideTo(std::function<void()> onComplete) {
    eng::Tween tween =
        SlideAnchored(scene(), rectTransform_, targetPosition_, slideDuration, slideEase);
    // The callback from Show or Dismiss captures a bare this, so it may run only while the page
    // still exists; the weak reference checks that when the tween completes.
    tween.OnComplete([self = eng::WeakRef<SlideTabUI>(this), done = std::move(onComplete)] {
        if (self.Get() != nullptr) {
            done();
        }
    });
    return tween;
}

void SlideTabUI::ShowAnim(std::function<void()> onComplete) {
    showTween_ = SlideTo(std::move(onComplete));
}

void SlideTabUI::BeforeDismiss(const std::any& data) {
    const int* next = std::any_cast<int>(&data);
    eng::RectTransform* rect = rectTransform();
    if (next == nullptr || rect == nullptr) {
        return;
    }
    StopSlides();
    const float w = rect->rect().width;
    const float y = rect->anchoredPosition().y;
    if (Index() < *next) {
        startPosition_ = {0, y};
        targetPosition_ = {-w, y};
        slideDirection_ = MoveDirections::RightToLeft;
    } else if (Index() > *next) {
        startPosition_ = {0, y};
        targetPosition_ = {w, y};
        slideDirection_ = MoveDirections::LeftToRight;
    }
    // The slide out starts from x = 0 even if the page was still sliding in.
    rect->SetAnchoredPosition(startPosition_);
}

void SlideTabUI::DismissAnim(std::function<void()> onComplete) {
    dismissTween_ = SlideTo(std::move(onComplete));
    // Filed under the page's rectangle, so that completing its tweens ends the slide.
    dismissTween_.SetTarget(static_cast<const void*>(rectTransform()));
}

// The sliding DismissAnim leaves the object active so that it stays visible on its way out; it is
// hidden here, once the slide has completed.
void SlideTabUI::AfterDismiss() {
    gameObject().SetActive(false);
}

}  // namespace kyv
