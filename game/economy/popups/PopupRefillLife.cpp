/*
 * Draws the state of logic_ into the widgets on each Update while the popup is open, and plays the
 * success animation when the logic asks for it. Button presses go straight to the logic, and their
 * effect comes back through view() at the next Draw. BeforeShow hands the logic two reactions, one
 * for success and one for closing. animating_ keeps Draw away from the number and the fill while
 * they move, and dismissed_ stops drawing and late closes.
 */
#include "game/economy/popups/PopupRefillLife.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace kyv {

void PopupRefillLife::InitAwake() {
    BasePopupUI::InitAwake();
    SetBtnListener(btnWatchRA.Get(), [this] { logic_.OnWatchAdvertisement(); });
    for (const auto& button : listBtnRefillCoin) {
        SetBtnListener(button.Get(), [this] { logic_.OnRefillWithCurrency(); });
    }
}

void PopupRefillLife::BeforeShow(const std::any& /*data*/) {
    // Both flags and the tween are reset before the first Draw below, which would otherwise skip
    // the number and the fill if animating_ were still set.
    dismissed_ = false;
    animating_ = false;
    fillTween_.Kill();
    RefillLifePopupLogic::Reactions reactions;
    reactions.playSuccess = [this](int currentLife, int maxLife) {
        OnRefillLifeSuccess(currentLife, maxLife);
    };
    reactions.close = [this] {
        // A close asked for after AfterDismiss has run does nothing.
        if (!dismissed_) {
            SafeDismiss();
        }
    };
    logic_.BeforeShow(std::move(reactions));
    Draw();
}

void PopupRefillLife::AfterDismiss() {
    // Set before logic_.Close(), so a close reaction raised from there would not dismiss a second
    // time.
    dismissed_ = true;
    fillTween_.Kill();
    animating_ = false;
    logic_.Close();
}

void PopupRefillLife::Update() {
    if (!dismissed_) {
        Draw();
    }
}

void PopupRefillLife::Draw() {
    const RefillLifePopupLogic::View& view = logic_.view();
    if (eng::GameObject* infinite = iconInfinite.Get()) {
        infinite->SetActive(view.infiniteShown);
    }
    if (eng::Text* countdown = txtCountdown.Get()) {
        countdown->SetText(view.countdownText);
    }
    if (eng::Text* ra = txtLifeRACount.Get()) {
        // A count text of "3" shows as "+3"; an empty one stays empty instead of leaving a lone
        // "+".
        ra->SetText(view.raCountText.empty() ? std::string() : "+" + view.raCountText);
    }
    // The text renderer has no inline sprites: the price shows without the coin tag, and the
    // button carries the coin icon beside it.
    std::string price = view.refillCostText;
    if (const auto tag = price.find(COIN_SPRITE); tag != std::string::npos) {
        price.erase(tag, std::string(COIN_SPRITE).size());
    }
    // Cutting out a tag at the end leaves the space that stood before it, so "100 " becomes "100".
    while (!price.empty() && price.back() == ' ') {
        price.pop_back();
    }
    for (const auto& cost : listTxtRefillCost) {
        if (eng::Text* text = cost.Get()) {
            text->SetText(price);
        }
    }
    for (const auto& button : listBtnRefillCoin) {
        if (eng::Button* b = button.Get()) {
            b->SetInteractable(view.buttonsInteractable);
        }
    }
    if (eng::Button* ad = btnWatchRA.Get()) {
        ad->SetInteractable(view.buttonsInteractable);
    }
    // The widgets above stay current during the animation, while the number and the fill belong to
    // the count and the tween, which a write here would overwrite.
    if (animating_) {
        return;
    }
    if (BaseTextAnimationUI* number = txtCurrentLife.Get()) {
        number->gameObject().SetActive(!view.infiniteShown);
        // A running count is not cut short, and an empty life text leaves the last number in
        // place.
        if (!view.lifeText.empty() && !number->IsCounting()) {
            number->SetText(view.lifeText);
        }
    }
    if (eng::Image* icon = iconLife.Get()) {
        icon->SetFillAmount(view.fill);
    }
}

void PopupRefillLife::OnRefillLifeSuccess(int currentLife, int maxLife) {
    animating_ = true;
    if (BaseTextAnimationUI* number = txtCurrentLife.Get()) {
        number->SetTargetValue(currentLife, BaseTextAnimationUI::TextAnimTypes::PlayAnim,
                               kCountDuration);
    }
    // 3 lives of 5 fill the icon to 0.6; a maximum of zero or less gives a full icon and avoids
    // the division.
    const float target = maxLife > 0 ? static_cast<float>(currentLife) / maxLife : 1.0f;
    eng::Image* icon = iconLife.Get();
    // The animated number and fill stay as they end while the popup closes.
    auto finish = [this] { SafeDismiss(); };
    // Without an icon there is no tween whose end could close the popup, so it closes at once.
    if (icon == nullptr) {
        finish();
        return;
    }
    fillTween_.Kill();
    fillTween_ = eng::TweenManager::Of(scene())
                     .To([icon] { return icon->fillAmount(); },
                         [icon](float value) { icon->SetFillAmount(value); }, target, kFillDuration)
                     .SetTarget(icon)
                     .OnComplete(finish);
}

}  // namespace kyv
