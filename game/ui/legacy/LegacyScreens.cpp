/*
 * Runs the older screen layer: button binding, showing and hiding, show order and focus.
 * UIGroup::ShowScreen first hides the screens the new one replaces and then calls its Show, which
 * hands the object to EffectUI::DoShowHide or, for a popup, scales the panel. The group listens to
 * the onShow and onHideDone events of its screens, so order and focus also follow when a screen is
 * shown directly. Those listeners are added in Start; events raised earlier do not reach the
 * group. Screens set IsShow before raising an event, and the group's counts and searches rely on
 * that.
 */
#include "game/ui/legacy/LegacyScreens.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/core/registry/Pool.h"

namespace KYV {

void ScreenBehaviour::SetEvent(eng::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    // Clearing first means that binding a button again replaces its action instead of stacking a
    // second one.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(eng::Delegate<void()>(std::move(action)));
}

void ScreenUI::SetEvent(eng::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    // The list is read when the button is bound, so a button added to it later gets the hiding
    // only once it is bound again.
    const bool hides =
        std::any_of(listButtonHideOnClick.begin(), listButtonHideOnClick.end(),
                    [button](const eng::WeakRef<eng::Button>& b) { return b.Get() == button; });
    button->onClick().RemoveAllListeners();
    if (hides) {
        eng::WeakRef<eng::Button> weak(button);
        button->onClick().AddListener(eng::Delegate<void()>([weak] {
            if (eng::Button* b = weak.Get()) {
                b->gameObject().SetActive(false);
            }
        }));
    }
    button->onClick().AddListener(eng::Delegate<void()>(std::move(action)));
}

void ScreenUI::LocateScreen() {
    // The key is the run-time type, so each derived screen class is registered under its own type
    // and not under ScreenUI.
    kyv::Pool::Set(std::type_index(typeid(*this)), this);
    IsShow = gameObject().activeSelf();
}

// Switches without an effect and without checking the current state, so the events go out even
// when nothing changes. The done event comes first here, and the focus events carry false where
// Show and Hide pass true.
void ScreenUI::SetActive(bool on) {
    IsShow = on;
    IsFocus = on;
    gameObject().SetActive(on);
    if (on) {
        onShowDone.Invoke();
        onShow.Invoke();
        onHaveFocus.Invoke(false);
    } else {
        onHideDone.Invoke();
        onHide.Invoke();
        onLostFocus.Invoke(false);
    }
}

void ScreenUI::Show() {
    if (IsShow) {
        return;
    }
    IsShow = true;
    IsFocus = true;
    // Buttons that hid themselves when clicked come back each time the screen is shown.
    for (const auto& button : listButtonHideOnClick) {
        if (eng::Button* b = button.Get()) {
            b->gameObject().SetActive(true);
        }
    }
    // With no matching effect, or an instant one, the callback runs inside this call and
    // onShowDone goes out before onShow. With a fade or slide it follows when the tween ends.
    EffectUI::DoShowHide(gameObject(), true, [self = eng::WeakRef<ScreenUI>(this)](bool) {
        if (ScreenUI* screen = self.Get()) {
            screen->onShowDone.Invoke();
        }
    });
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void ScreenUI::Hide() {
    if (!IsShow) {
        return;
    }
    IsShow = false;
    IsFocus = false;
    EffectUI::DoShowHide(gameObject(), false, [self = eng::WeakRef<ScreenUI>(this)](bool) {
        if (ScreenUI* screen = self.Get()) {
            screen->onHideDone.Invoke();
        }
    });
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

// The IsFocus check makes repeated calls harmless: the event is raised only on a real change.
// LostFocus mirrors it.
void ScreenUI::HaveFocus() {
    if (IsFocus) {
        return;
    }
    IsFocus = true;
    onHaveFocus.Invoke(false);
}

void ScreenUI::LostFocus() {
    if (!IsFocus) {
        return;
    }
    IsFocus = false;
    onLostFocus.Invoke(false);
}

void BasePopup::Awake() {
    ScreenUI::Awake();
    // The click goes through the virtual OnHideClick, so a derived popup can change what closing
    // does.
    SetEvent(btnClose.Get(), [this] { OnHideClick(); });
}

void BasePopup::OnDestroy() {
    tween_.Kill();
    ScreenUI::OnDestroy();
}

// Unlike ScreenUI::Show this has no IsShow check, so calling it on an open popup plays the opening
// again and raises the events again.
void BasePopup::Show() {
    tween_.Kill();
    IsShow = true;
    IsFocus = true;
    gameObject().SetActive(true);
    if (eng::GameObject* black = blackPanel.Get()) {
        black->SetActive(isShowBlackPanel);
    }
    eng::RectTransform* panel = mainPanel.Get();
    if (panel != nullptr) {
        // A hide killed halfway leaves the panel at, say, 0.4. The scale read below is the tween's
        // target, so without this reset the popup would reopen at that size.
        panel->SetLocalScale({1, 1, 1});
    }
    if (isHaveAnim && panel != nullptr) {
        const eng::Vec3 scale = panel->localScale();
        panel->SetLocalScale({0, 0, 0});
        tween_ = eng::ScaleTo(*panel, scale, TWEEN_TIME)
                     .SetEase(eng::Ease::InQuad)
                     .OnComplete([self = eng::WeakRef<BasePopup>(this)] {
                         if (BasePopup* popup = self.Get()) {
                             popup->onShowDone.Invoke();
                         }
                     });
    } else {
        onShowDone.Invoke();
    }
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void BasePopup::Hide() {
    tween_.Kill();
    IsShow = false;
    IsFocus = false;
    eng::RectTransform* panel = mainPanel.Get();
    if (isHaveAnim && panel != nullptr) {
        // The object stays active until the panel has shrunk, though IsShow is already false. The
        // group therefore stops counting the popup at once but passes the focus on only at
        // onHideDone.
        tween_ = eng::ScaleTo(*panel, 0.0f, TWEEN_TIME)
                     .SetEase(eng::Ease::InBack)
                     .OnComplete([self = eng::WeakRef<BasePopup>(this)] {
                         if (BasePopup* popup = self.Get()) {
                             popup->gameObject().SetActive(false);
                             popup->onHideDone.Invoke();
                         }
                     });
    } else {
        gameObject().SetActive(false);
        onHideDone.Invoke();
    }
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

void UIGroup::LocateGroup() {
    kyv::Pool::Set<UIGroup>(this);
    for (const auto& screen : ListScreen()) {
        if (ScreenUI* s = screen.Get()) {
            s->LocateScreen();
        }
    }
}

const std::vector<eng::WeakRef<ScreenUI>>& UIGroup::ListScreen() {
    if (!listFound_) {
        // The flag, not the list's size, marks the search as done, so an empty result is kept too.
        // Screens added under the group afterwards are not picked up.
        listFound_ = true;
        for (ScreenUI* screen : GetComponentsInChildren<ScreenUI>(true)) {
            listScreen_.emplace_back(screen);
        }
    }
    return listScreen_;
}

void UIGroup::Start() {
    KyvBaseBehaviour::Start();
    for (const auto& entry : ListScreen()) {
        ScreenUI* screen = entry.Get();
        if (screen == nullptr) {
            continue;
        }
        eng::WeakRef<ScreenUI> weak(screen);
        screen->onShow.AddListener(
            eng::Delegate<void()>([self = eng::WeakRef<UIGroup>(this), weak] {
                if (UIGroup* group = self.Get()) {
                    group->OnScreenShown(weak.Get());
                }
            }));
        screen->onHideDone.AddListener(eng::Delegate<void()>([self = eng::WeakRef<UIGroup>(this)] {
            if (UIGroup* group = self.Get()) {
                group->OnScreenHideDone();
            }
        }));
    }
}

void UIGroup::OnScreenShown(ScreenUI* screen) {
    if (screen == nullptr) {
        return;
    }
    // The new screen already counts itself, so the first one shown gets order 1 and a second one
    // above it gets order 2.
    screen->SetShowOrder(CountScreenShowing());
    for (const auto& entry : ListScreen()) {
        ScreenUI* other = entry.Get();
        if (other != nullptr && other != screen && other->IsShow) {
            other->LostFocus();
        }
    }
}

void UIGroup::OnScreenHideDone() {
    ScreenUI* top = nullptr;
    for (const auto& entry : ListScreen()) {
        ScreenUI* screen = entry.Get();
        // The comparison is strict, so of two screens with equal order the earlier in the list
        // keeps the focus.
        if (screen != nullptr && screen->IsShow &&
            (top == nullptr || screen->ShowOrder > top->ShowOrder)) {
            top = screen;
        }
    }
    if (top != nullptr) {
        top->HaveFocus();
    }
}

void UIGroup::ShowScreen(ScreenUI& screen) {
    // This also closes the requested screen if it is already open, so its Show below runs in full.
    // Otherwise ScreenUI::Show returns at once for an open screen.
    if (screen.isHideAllOtherScreen) {
        HideAllScreens();
    } else {
        for (const auto& entry : screen.listHideNoEffect) {
            if (ScreenUI* other = entry.Get(); other && other->IsShow) {
                other->SetActive(false);
                other->SetShowOrder(0);
            }
        }
        for (const auto& entry : screen.listHideHaveEffect) {
            if (ScreenUI* other = entry.Get(); other && other->IsShow) {
                other->Hide();
                other->SetShowOrder(0);
            }
        }
    }
    screen.Show();
}

void UIGroup::HideScreen(ScreenUI& screen, bool isUseEffect) {
    if (!screen.IsShow) {
        return;
    }
    if (isUseEffect) {
        screen.Hide();
    } else {
        screen.SetActive(false);
    }
    screen.SetShowOrder(0);
}

void UIGroup::HideAllScreens() {
    for (const auto& entry : ListScreen()) {
        if (ScreenUI* screen = entry.Get(); screen && screen->IsShow) {
            screen->SetActive(false);
            screen->SetShowOrder(0);
        }
    }
}

// IS_PAUSE_GAME is true unless a screen overrides it, so by default one visible screen is enough
// to pause.
bool UIGroup::IsPauseGame() {
    for (const auto& entry : ListScreen()) {
        if (ScreenUI* screen = entry.Get(); screen && screen->IsShow && screen->IS_PAUSE_GAME()) {
            return true;
        }
    }
    return false;
}

int UIGroup::CountScreenShowing() {
    int count = 0;
    for (const auto& entry : ListScreen()) {
        if (ScreenUI* screen = entry.Get(); screen && screen->IsShow) {
            ++count;
        }
    }
    return count;
}

void EffectUI::DoShowHide(eng::GameObject& obj, bool isShow, std::function<void(bool)> onDone) {
    const ActionType wanted = isShow ? ActionType::SHOW : ActionType::HIDE;
    EffectUI* chosen = nullptr;
    for (EffectUI* effect : obj.GetComponents<EffectUI>()) {
        if (effect->action == wanted) {
            chosen = effect;
        }
    }
    if (chosen == nullptr) {
        obj.SetActive(isShow);
        if (onDone) {
            onDone(isShow);
        }
        return;
    }
    // The callback is kept on the component, so a new request replaces the one of a run that has
    // not finished.
    chosen->onDone = std::move(onDone);
    chosen->Run();
}

void EffectUI::TestEffect() {
    DoShowHide(gameObject(), action == ActionType::SHOW, {});
}

void EffectUI::OnDestroy() {
    sequence_.Kill();
}

void EffectUI::Run() {
    const bool isShow = action == ActionType::SHOW;
    // A hide switches the object off only here, after the tween, and before the callback, so
    // listeners of onHideDone already see it inactive.
    auto finish = [self = eng::WeakRef<EffectUI>(this), isShow] {
        EffectUI* effectUi = self.Get();
        if (effectUi == nullptr) {
            return;
        }
        if (!isShow) {
            effectUi->gameObject().SetActive(false);
        }
        if (effectUi->onDone) {
            effectUi->onDone(isShow);
        }
    };
    if (effect == EffectType::INSTANTLY) {
        gameObject().SetActive(isShow);
        if (onDone) {
            onDone(isShow);
        }
        return;
    }
    sequence_.Kill();
    // A show usually starts from an inactive object, which has to be on for its tween to be seen.
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
    sequence_ = eng::TweenManager::Of(scene()).NewSequence();
    if (effect == EffectType::GROUP_CANVAS_FADE) {
        if (auto* group = GetComponent<eng::CanvasGroup>()) {
            group->SetAlpha(isShow ? 0.0f : 1.0f);
            sequence_.Append(eng::FadeTo(*group, isShow ? 1.0f : 0.0f, time).SetEase(ease));
        }
    } else if (auto* rect = dynamic_cast<eng::RectTransform*>(&transform())) {
        // The size is read before the anchors move. Once both anchors meet in one point the size
        // delta is the whole size, so writing it back keeps a stretched rect as large as it was.
        const eng::Vec2 size = rect->rect().size();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        const float width = size.x;
        // Both directions move left: at a width of 1080 a show runs from 1080 to 0 and a hide from
        // 0 to -1080.
        rect->SetAnchoredPosition({isShow ? width : 0.0f, rect->anchoredPosition().y});
        sequence_.Append(
            eng::AnchorPosTo(*rect, {isShow ? 0.0f : -width, rect->anchoredPosition().y}, time)
                .SetEase(ease));
    }
    sequence_.OnComplete(std::move(finish));
}

}  // namespace KYV
