/*
 * Shows a box's remaining freeze time and sells an early end to it for gems. OpenUnFreeze stores
 * the box, its marker and the price, then subscribes to countdown events; OnCountdownFreeze and
 * the two button handlers act on that stored state. Closing goes through Hide, which turns the
 * marker off and drops the subscription. Init has to run before the buttons respond.
 */
#include "game/board/box/UnFreezePanel.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/box/IceGroup.h"
#include "game/board/box/ThemeBox.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

void UnFreezePanel::InitAwake() {
    Pool::Set(this);
}

void UnFreezePanel::Init() {
    if (eng::Transform* panel = unfreezePanel.Get()) {
        panel->gameObject().SetActive(false);
    }
    BaseUIBehaviour::SetBtnListener(closeButton.Get(), [this] { OnClickClose(); });
    BaseUIBehaviour::SetBtnListener(unfreezeBtn.Get(), [this] { OnClickUnFreeze(); });
}

bool UnFreezePanel::IsOpen() const {
    const eng::Transform* panel = unfreezePanel.Get();
    return panel != nullptr && panel->gameObject().activeSelf();
}

ThemeBox* UnFreezePanel::FreezeBox() const {
    return _freezeBox.Get();
}

void UnFreezePanel::OpenUnFreeze(ThemeBox& themeBox, const FreezeDuration& freezeDuration,
                                 eng::GameObject* choosingGO) {
    // A marker left on another box goes back first.
    if (eng::GameObject* old = _choosingGO.Get(); old != nullptr && old != choosingGO) {
        old->SetActive(false);
    }
    // The box and marker are held weakly, so each later use checks that they still exist. The new
    // marker is only remembered here, not switched on; Hide switches it off.
    _freezeBox = eng::WeakRef<ThemeBox>(&themeBox);
    _feezeDuration = freezeDuration;
    _choosingGO = eng::WeakRef<eng::GameObject>(choosingGO);
    auto* booster = ModuleProvider::Get<FreezeBoosterModule>();
    // The price is fixed at opening. A booster that starts or ends while the panel is open changes
    // neither the text nor the amount charged, so the two agree.
    _unfreezePrice = booster != nullptr && booster->IsBoosterActive()
                         ? freezeDuration.unfreezePriceWhenBooster
                         : freezeDuration.unfreezePrice;
    if (eng::Transform* panel = unfreezePanel.Get()) {
        panel->gameObject().SetActive(true);
        // A scale tween left from an earlier opening would compete with the new one, so it is
        // killed before the scale is reset to zero and grown to 1 over 0.6 seconds.
        eng::KillTweens(*panel, false);
        panel->SetLocalScale({0.0f, 0.0f, 0.0f});
        eng::ScaleTo(*panel, 1.0f, 0.6f).SetEase(eng::Ease::OutBack);
    }
    if (eng::Text* price = unFreezeRequireTxt.Get()) {
        price->SetText(fmt::format(kPriceFormat, _unfreezePrice));
    }
    // The placeholder replaces the previous box's time until the first countdown callback arrives.
    if (eng::Text* remain = freezeRemainTxt.Get()) {
        remain->SetText(kCountdownPlaceholder);
    }
    if (eng::Image* icon = themeIcon.Get()) {
        icon->SetSprite(themeBox.ThemeIconSprite());
    }
    // One registration at a time: a panel opened again re-registers with the new time.
    if (_countdownRegistered) {
        // The callback is built afresh, but it names the same object and method as the one
        // registered earlier.
        EventDispatcher::RaiseEvent(
            EventList::Time::UNREGISTER_UPDATE_COUNTDOWN,
            EventList::Time::UnregisterUpdateCountdownData(CountdownFreeze()));
    }
    EventDispatcher::RaiseEvent(
        EventList::Time::REGISTER_UPDATE_COUNTDOWN,
        EventList::Time::RegisterUpdateCountdownData(CountdownFreeze(), themeBox.FreezeDiff()));
    _countdownRegistered = true;
}

void UnFreezePanel::OnCountdownFreeze(TimeSpan remainingTime, bool isCountdownDone) {
    eng::Text* remain = freezeRemainTxt.Get();
    if (isCountdownDone) {
        if (remain != nullptr) {
            remain->SetText(kCountdownDone);
        }
        // Hide raises the unregister event from inside this countdown callback.
        Hide();
        return;
    }
    if (remain != nullptr) {
        remain->SetText(TimeUtils::FormatTimeSpanWithMinutesSeconds(remainingTime));
    }
}

void UnFreezePanel::OnClickUnFreeze() {
    auto* wallet = ModuleProvider::Get<CurrencyModule>();
    const int gems = wallet != nullptr ? wallet->GetCurrency(CurrencyTypes::Gem) : 0;
    // A balance equal to the price is enough: with a price of 20, 20 gems pay and 19 raise the
    // screen event instead, leaving the panel open. Without a wallet module the balance counts as
    // 0.
    if (gems < _unfreezePrice) {
        EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(2));
        return;
    }
    EventDispatcher::RaiseEvent(
        EventList::Currency::CONSUME_CURRENCY,
        EventList::Currency::ConsumeCurrencyData(
            CurrencyPair{CurrencyTypes::Gem, _unfreezePrice, kUnfreezePosition}, {}));
    // The box may have gone since the panel opened; the panel still closes then.
    if (ThemeBox* box = _freezeBox.Get()) {
        box->UnFreeze();
    }
    Hide();
}

void UnFreezePanel::OnClickClose() {
    const eng::Vec3 mouse = eng::Input::mousePosition();
    OnClickCloseAt({mouse.x, mouse.y});
}

void UnFreezePanel::OnClickCloseAt(eng::Vec2 screenPosition) {
    if (const eng::Camera* camera = eng::Camera::Main(scene())) {
        // The press is cast into the world to find what lies under the button, because a frozen
        // box there must keep the panel open.
        const eng::RaycastHit2D hit =
            eng::Physics2D::GetRayIntersection(camera->ScreenPointToRay(screenPosition));
        if (hit.collider != nullptr) {
            ThemeBox* box = hit.collider->GetComponent<ThemeBox>();
            // The collider may sit on a child of the box, so the parents are searched when its own
            // object has no ThemeBox.
            if (box == nullptr) {
                box = hit.collider->gameObject().GetComponentInParent<ThemeBox>();
            }
            if (box != nullptr && box->IsFreeze()) {
                auto* ice = Pool::Get<IceGroup>();
                // The text is shown only when there is no ice group or it is off; the shake
                // happens either way.
                if (ice == nullptr || ice->IsOff()) {
                    box->ShowFlyText(ThemeBox::kFreezeText);
                }
                box->DoShake();
                return;
            }
        }
    }
    Hide();
}

void UnFreezePanel::Hide() {
    if (eng::Transform* panel = unfreezePanel.Get()) {
        panel->gameObject().SetActive(false);
    }
    if (eng::GameObject* marker = _choosingGO.Get()) {
        marker->SetActive(false);
    }
    _choosingGO = {};
    if (_countdownRegistered) {
        // The flag is cleared before the event goes out, so a second Hide, even one made during
        // the event, raises nothing.
        _countdownRegistered = false;
        EventDispatcher::RaiseEvent(
            EventList::Time::UNREGISTER_UPDATE_COUNTDOWN,
            EventList::Time::UnregisterUpdateCountdownData(CountdownFreeze()));
    }
}

}  // namespace kyv
