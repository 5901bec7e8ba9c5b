/*
 * Turns clicks on tab buttons into tab changes and animates the buttons as the selection moves. A
 * click only calls OnClick; the selected state changes when the controller answers with DoSelect
 * or DoUnSelect, whose hooks start the tweens. ScaleTabButton files its tweens under the button's
 * own transform, so one kill by that key ends them before new ones start or a size is set
 * directly.
 */
#include "game/ui/tabs/BaseTabButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/shared/AudioIds.h"

namespace kyv {
void BaseTabButton::Init(int index) {
    if (eng::Button* button = btn.Get()) {
        button->onClick().AddListener([this] { OnClicked(); });
    }
    // Transform and index are stored before the Init hook runs, so an override can already rely on
    // both.
    transform_ = &transform();
    index_ = index;
    Init();
}

void BaseTabButton::OnClicked() {
    if (isSelecting_) {
        return;
    }
    if (OnClick) {
        OnClick(index_);
    }
    EventDispatcher::RaiseEvent(this, EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(AudioIds::HOME_TAB_CHANGE));
}

// The flag guards the hook, so the controller can call this on every tab change and the animation
// starts only when the state really changes. It is set first, so OnSelect already sees
// IsSelecting() as true.
void BaseTabButton::DoSelect() {
    if (!isSelecting_) {
        isSelecting_ = true;
        OnSelect();
    }
}

void BaseTabButton::DoUnSelect() {
    if (isSelecting_) {
        isSelecting_ = false;
        OnUnSelect();
    }
}

void BaseTabButton::RefreshSize() {
    if (isSelecting_) {
        RefreshOnSelect();
    } else {
        RefreshOnUnselect();
    }
}

void ScaleTabButton::Init() {
    BaseTabButton::Init();
    SetLooks(false);
    // Before SetupButton has run this is a zero size, so RefreshSize has to follow once the sizes
    // are known.
    if (eng::RectTransform* rect = buttonRect.Get()) {
        rect->SetSizeDelta(unFocusSize_);
    }
}

void ScaleTabButton::SetLooks(bool selected) {
    if (eng::GameObject* on = focus.Get()) {
        on->SetActive(selected);
    }
    if (eng::GameObject* off = unFocus.Get()) {
        off->SetActive(!selected);
    }
}

void ScaleTabButton::StopTweens() {
    eng::TweenManager::Of(scene()).KillTarget(static_cast<const void*>(ownTransform()));
}

void ScaleTabButton::TweenSize(eng::Vec2 size) {
    // Both lambdas hold a copy of the weak reference, since the tween can outlive the rectangle; a
    // step then does nothing once it is gone.
    eng::WeakRef<eng::RectTransform> rect = buttonRect;
    if (rect.Get() == nullptr) {
        return;
    }
    eng::TweenManager::Of(scene())
        .To([rect] { return rect.Get() ? rect.Get()->sizeDelta() : eng::Vec2{}; },
            [rect](eng::Vec2 v) {
                if (auto* r = rect.Get())
                    r->SetSizeDelta(v);
            },
            size, kTweenSeconds)
        .SetTarget(static_cast<const void*>(ownTransform()));
}

void ScaleTabButton::OnSelect() {
    SetLooks(true);
    StopTweens();
    eng::WeakRef<eng::RectTransform> icon = focusIcon;
    if (eng::RectTransform* shown = icon.Get()) {
        // The pop starts at 0.8 and grows to 1. OnUnSelect sets no start scale, so a pop cut short
        // shrinks from wherever it stopped, without a jump.
        shown->SetLocalScale({0.8f, 0.8f, 1});
        eng::TweenManager::Of(scene())
            .To([icon] { return icon.Get() ? icon.Get()->localScale().x : 1.0f; },
                [icon](float s) {
                    if (auto* i = icon.Get())
                        i->SetLocalScale({s, s, 1});
                },
                1.0f, kTweenSeconds)
            .SetTarget(static_cast<const void*>(ownTransform()));
    }
    TweenSize(focusSize_);
}

void ScaleTabButton::OnUnSelect() {
    SetLooks(false);
    StopTweens();
    eng::WeakRef<eng::RectTransform> icon = focusIcon;
    if (icon.Get() != nullptr) {
        eng::TweenManager::Of(scene())
            .To([icon] { return icon.Get() ? icon.Get()->localScale().x : 1.0f; },
                [icon](float s) {
                    if (auto* i = icon.Get())
                        i->SetLocalScale({s, s, 1});
                },
                0.8f, kTweenSeconds)
            .SetTarget(static_cast<const void*>(ownTransform()));
    }
    TweenSize(unFocusSize_);
}

void ScaleTabButton::RefreshOnSelect() {
    // A size tween still running would overwrite the size set here on its next step.
    StopTweens();
    if (eng::RectTransform* rect = buttonRect.Get()) {
        rect->SetSizeDelta(focusSize_);
    }
}

void ScaleTabButton::RefreshOnUnselect() {
    StopTweens();
    if (eng::RectTransform* rect = buttonRect.Get()) {
        rect->SetSizeDelta(unFocusSize_);
    }
}

void ScaleTabButton::SetupButton(eng::Vec2 focusSize, eng::Vec2 unFocusSize) {
    focusSize_ = focusSize;
    unFocusSize_ = unFocusSize;
}

}  // namespace kyv
