/*
 * Gives popups their shared opening and closing animation and wires up their close buttons. A
 * click does not hide the popup directly: it asks the UI module for a dismissal. ShowAnim and
 * DismissAnim either apply the end state at once or leave it to TweenTo, and in both cases report
 * back through onComplete.
 */
#include "game/ui/popups/BasePopupUI.h"

#include <memory>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void BasePopupUI::AddListeners() {
    BaseScreenUI::AddListeners();
    SetBtnListener(btnClose.Get(), [this] { Close(); });
    SetBtnListener(btnBgClose.Get(), [this] { Close(); });
}

void BasePopupUI::Close() {
    SafeDismiss();
}

void BasePopupUI::SafeDismiss() {
    if (UIModule* module = uiModule()) {
        module->DismissPopup(Type(), true, ScreenGroupTypes::Base);
    }
}

void BasePopupUI::ShowAnim(bool isAnimate, std::function<void()> onComplete) {
    // Earlier tweens of this popup are finished first, so that an opening and a closing never
    // drive the same alpha and scale together.
    CompleteOwnTweens();
    gameObject().SetActive(true);
    if (!isAnimate) {
        SetActiveState(true);
        onComplete();
        return;
    }
    TweenTo(
        1.0f, [](BasePopupUI& popup) { popup.SetActiveState(true); }, std::move(onComplete));
}

void BasePopupUI::DismissAnim(bool isAnimate, std::function<void()> onComplete) {
    CompleteOwnTweens();
    if (!isAnimate) {
        SetActiveState(false);
        onComplete();
        return;
    }
    // The object is switched off only when the tween ends, so it stays visible while it shrinks.
    TweenTo(
        0.0f, [](BasePopupUI& popup) { popup.gameObject().SetActive(false); },
        std::move(onComplete));
}

// Runs two tweens under one key. The fade takes half the duration and the scale all of it: with
// 0.4 seconds, alpha arrives at 0.2 and scale at 0.4. Completion hangs on the scale tween, so it
// comes after the longer of the two and also when the popup has no canvas group.
void BasePopupUI::TweenTo(float to, std::function<void(BasePopupUI&)> finish,
                          std::function<void()> onComplete) {
    auto& tweens = eng::TweenManager::Of(scene());
    const void* key = ownTransform();
    if (eng::CanvasGroup* group = canvasGroup()) {
        eng::WeakRef<eng::CanvasGroup> weak(group);
        tweens
            .To([weak] { return weak.Get() ? weak.Get()->alpha() : 0.0f; },
                [weak](float a) {
                    if (auto* g = weak.Get())
                        g->SetAlpha(a);
                },
                to, duration * 0.5f)
            .SetEase(ease)
            .SetUpdate(true)
            .SetTarget(key);
    }
    // Copied to a local so that the callbacks capture a weak reference rather than `this`. Reading
    // x alone is enough because the setter writes x and y equally.
    eng::WeakRef<eng::RectTransform> content = groupAnimate;
    tweens
        .To([content] { return content.Get() ? content.Get()->localScale().x : 0.0f; },
            [content](float s) {
                if (auto* c = content.Get())
                    c->SetLocalScale({s, s, 1});
            },
            to, duration)
        .SetEase(ease)
        .SetUpdate(true)
        .SetTarget(key)
        .OnComplete([self = eng::WeakRef<BasePopupUI>(this), finish = std::move(finish),
                     done = std::move(onComplete)] {
            // The end state is applied before onComplete runs. If the popup has been destroyed,
            // neither of them is called.
            if (BasePopupUI* popup = self.Get()) {
                finish(*popup);
                done();
            }
        });
}

}  // namespace kyv
