/*
 * Shows short notices that hide themselves. ToastNotify builds one tween sequence per showing, and
 * its end calls Hide, which clears the flag that blocks further requests. ToastGroup finds the
 * toasts under it, hides them when located and hands out the notice toast.
 */
#include "game/ui/legacy/Toasts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/registry/Pool.h"

namespace KYV {

void BaseToast::Show() {
    isShowing_ = true;
    gameObject().SetActive(true);
}

void BaseToast::Hide() {
    isShowing_ = false;
    gameObject().SetActive(false);
}

ToastNotify& ToastNotify::SetContent(const std::string& content) {
    for (eng::Text* text : GetComponentsInChildren<eng::Text>(true)) {
        text->SetText(content);
        // Only the first label found takes the text; with no label the call changes nothing.
        break;
    }
    return *this;
}

void ToastNotify::ShowAdsNotReady() {
    // The text is set before Show checks the flag, so a toast already on screen changes its words
    // but keeps its remaining time.
    SetContent("The ads is not ready").Show();
}

void ToastNotify::Show() {
    if (IsShowing()) {
        return;
    }
    BaseToast::Show();
    // Each rise starts from the parent's origin, not from the height where the last one ended.
    transform().SetLocalPosition({0, 0, 0});
    auto& tweens = eng::TweenManager::Of(scene());
    sequence_ = tweens.NewSequence();
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        sequence_.Append(eng::FadeTo(*group, 1.0f, kFadeSeconds).SetEase(eng::Ease::InOutQuad));
        sequence_.Join(
            eng::MoveYTo(transform(), kRiseHeight, kFadeSeconds).SetEase(eng::Ease::InOutQuad));
    } else {
        sequence_.Append(
            eng::MoveYTo(transform(), kRiseHeight, kFadeSeconds).SetEase(eng::Ease::InOutQuad));
    }
    // The joined scale is the longest part, so it sets the sequence's length: the fade and rise
    // end at 0.5 s and Hide runs at 1.2 s.
    sequence_.Join(eng::ScaleTo(transform(), kEndScale, kShowSeconds).SetEase(eng::Ease::OutQuad));
    sequence_.OnComplete([self = eng::WeakRef<ToastNotify>(this)] {
        if (ToastNotify* toast = self.Get()) {
            toast->Hide();
        }
    });
}

void ToastNotify::OnDestroy() {
    sequence_.Kill();
    BaseToast::OnDestroy();
}

void ToastGroup::LocateGroup() {
    kyv::Pool::Set<ToastGroup>(this);
    for (const auto& toast : ListToast()) {
        if (BaseToast* shown = toast.Get()) {
            shown->Hide();
        }
    }
}

const std::vector<eng::WeakRef<BaseToast>>& ToastGroup::ListToast() {
    if (!listFound_) {
        listFound_ = true;
        // Inactive toasts are left out, so the search has to come before the hiding in
        // LocateGroup; the kept list then still holds them.
        for (BaseToast* toast : GetComponentsInChildren<BaseToast>(false)) {
            listToast_.emplace_back(toast);
        }
    }
    return listToast_;
}

ToastNotify* ToastGroup::Notify() {
    // The search is repeated if the toast found earlier has been destroyed, and the result is null
    // when there is none.
    if (notify_.Get() == nullptr) {
        notify_ = eng::WeakRef<ToastNotify>(GetComponentInChildren<ToastNotify>(true));
    }
    return notify_.Get();
}

}  // namespace KYV
