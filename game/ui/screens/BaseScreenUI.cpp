/*
 * Moves a screen between shown and hidden. Show, Resume, Pause and Dismiss each call their Before
 * hook, then hand the remaining work as a callback to ShowAnim or DismissAnim, which subclasses
 * can replace. Visibility is held in two places, the canvas group and the scale of groupAnimate,
 * and SetActiveState changes both together. Init(UIModule*) has to run first, because it caches
 * the transform and component references the other methods use.
 */
#include "game/ui/screens/BaseScreenUI.h"

#include <utility>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kyv {

eng::Canvas* BaseScreenUI::canvas() const {
    return canvas_.Get();
}

eng::CanvasGroup* BaseScreenUI::canvasGroup() const {
    return canvasGroup_.Get();
}

void BaseScreenUI::Init(UIModule* uiController) {
    uiModule_ = uiController;
    transform_ = &transform();
    canvas_ = eng::WeakRef<eng::Canvas>(GetComponent<eng::Canvas>());
    canvasGroup_ = eng::WeakRef<eng::CanvasGroup>(GetComponent<eng::CanvasGroup>());
    gameObject().SetActive(true);
    if (eng::Canvas* own = canvas_.Get()) {
        // Lets the canvas sort by its own order, the one SetShowOrder sets.
        own->SetOverrideSorting(true);
    }
    if (eng::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(0.0f);
    }
    if (groupAnimate.Get() == nullptr) {
        eng::GameObject& child =
            scene().CreateGameObjectWith<eng::RectTransform>("GroupAnimate", &transform());
        auto& rect = static_cast<eng::RectTransform&>(child.transform());
        rect.SetLocalPosition({0, 0, 0});
        rect.SetLocalEulerAngles({0, 0, 0});
        rect.SetLocalScale({1, 1, 1});
        groupAnimate = eng::WeakRef<eng::RectTransform>(&rect);
    }
    groupAnimate.Get()->SetLocalScale({0, 0, 1});
    // The hook runs while the object is still active and groupAnimate is already in place, so
    // subclasses can use both.
    Init();
    gameObject().SetActive(false);
}

void BaseScreenUI::Show(bool isAnimate, const std::any& data) {
    BeforeShow(data);
    ShowAnim(isAnimate, [this] { OnShowCompleted(); });
}

void BaseScreenUI::Resume(bool isAnimate, const std::any& data) {
    BeforeResume(data);
    ShowAnim(isAnimate, [this] { OnResumeCompleted(); });
}

// Unlike Dismiss, this leaves the game object active and only hides its content.
void BaseScreenUI::Pause(bool isAnimate, const std::any& data) {
    BeforePause(data);
    DismissAnim(isAnimate, [this] { AfterPause(); });
}

void BaseScreenUI::Dismiss(bool isAnimate, const std::any& data) {
    BeforeDismiss(data);
    DismissAnim(isAnimate, [this] {
        // Switched off before the hook, so AfterDismiss sees an inactive object.
        gameObject().SetActive(false);
        AfterDismiss();
    });
}

void BaseScreenUI::OnShowCompleted() {
    AfterShow();
    // Runs even when the screen is dismissed again before the next frame.
    StartCoroutine(AfterShowNextFrame(), true);
}

void BaseScreenUI::OnResumeCompleted() {
    AfterResume();
    StartCoroutine(AfterResumeNextFrame(), true);
}

eng::Task<void> BaseScreenUI::AfterShowNextFrame() {
    co_await eng::NextFrame();
    AfterShowOneFrame();
}

eng::Task<void> BaseScreenUI::AfterResumeNextFrame() {
    // Resumed at the last step of the frame loop, after the update phases.
    co_await eng::WaitForEndOfFrame();
    AfterResumeOneFrame();
}

// Calls onComplete before returning, so with this version AfterShow has already run when Show
// returns.
void BaseScreenUI::ShowAnim(bool /*isAnimate*/, std::function<void()> onComplete) {
    // Running tweens are finished first, so they cannot overwrite the state set below.
    CompleteOwnTweens();
    gameObject().SetActive(true);
    SetActiveState(true);
    onComplete();
}

void BaseScreenUI::DismissAnim(bool /*isAnimate*/, std::function<void()> onComplete) {
    CompleteOwnTweens();
    SetActiveState(false);
    onComplete();
}

// Matches tweens by the address of the cached transform; a tween filed under groupAnimate's
// transform is not completed here.
void BaseScreenUI::CompleteOwnTweens() {
    eng::TweenManager::Of(scene()).CompleteTarget(static_cast<const void*>(transform_));
}

void BaseScreenUI::SetCanvasGroupState(bool state) {
    eng::CanvasGroup* group = canvasGroup_.Get();
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(state ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(state);
    group->SetInteractable(state);
}

void BaseScreenUI::SetActiveState(bool state) {
    SetCanvasGroupState(state);
    if (eng::RectTransform* content = groupAnimate.Get()) {
        // State true gives scale (1, 1, 1) and false gives (0, 0, 1); z stays 1 either way.
        const float scale = state ? 1.0f : 0.0f;
        content->SetLocalScale({scale, scale, 1});
    }
}

void BaseScreenUI::SetShowOrder(int order) {
    if (eng::Canvas* own = canvas_.Get()) {
        own->SetSortingOrder(order);
    }
}

}  // namespace kyv
