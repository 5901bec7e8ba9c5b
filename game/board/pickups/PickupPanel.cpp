/*
 * Drives the panel that opens over a chosen special item and lets the player collect it, pop it
 * for currency or an advertisement, or close it. OpenClaimSpecial fills the texts for the item's
 * state and level, stores the item and its marker, and starts the countdown. The click handlers
 * end in Hide, which returns the marker and stops the countdown, and then let the item carry out
 * the claim. Item and marker are held by weak references, so each handler checks that the item
 * still exists.
 */
#include "game/board/pickups/PickupPanel.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/board/pickups/PickupItem.h"
#include "game/board/pickups/PickupItemData.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/economy/rewards/IRewardAds.h"

namespace kyv {
namespace {

constexpr float kFollowOffset = 0.6f;
constexpr float kPopInDuration = 0.6f;
constexpr int kShopTab = 2;

// These helpers accept null, so a panel laid out without some of its parts still opens.
void SetShown(eng::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

void SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetText(eng::Text* text, std::string value) {
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

}  // namespace

void SpecialItemPanel::Init() {
    // Registering comes first so that the free OpenClaimSpecial function can find the panel even
    // while it is hidden.
    Pool::Set(typeid(SpecialItemPanel), this);
    Hide();
    eng::BindClick(closeButton, *this, &SpecialItemPanel::OnClickClose);
    eng::BindClick(claimButton, *this, &SpecialItemPanel::OnClickClaim);
    eng::BindClick(floatClaimButton, *this, &SpecialItemPanel::OnClickClaim);
    eng::BindClick(popGemButton, *this, &SpecialItemPanel::OnClickPop);
    eng::BindClick(popAdsButton, *this, &SpecialItemPanel::OnClickPopAds);
    eng::BindClick(floatPopAdsButton, *this, &SpecialItemPanel::OnClickPopAds);
}

void SpecialItemPanel::BindFollowers() {
    // The board camera may come after the panel was initialised: the followers take the
    // scene's main camera when they open.
    for (FollowWorldSpaceUI* follow : {followNormal, followBubble}) {
        // A follower that found no camera is tried again at the next opening; one that is already
        // initialised is left alone.
        if (follow != nullptr && !follow->isInitialised()) {
            if (eng::Camera* camera = eng::Camera::Main(scene())) {
                follow->Init(camera, nullptr);  // the panel's canvas is an overlay
            }
        }
    }
}

SpecialItem* SpecialItemPanel::claimingItem() const {
    return _claimingItem.Get();
}

bool SpecialItemPanel::IsOpen() const {
    return gameObject().activeSelf();
}

void SpecialItemPanel::OpenClaimSpecial(SpecialItem& claimingItem, eng::GameObject* choosingGO) {
    // Another item still shown gets its countdown and its marker back first.
    SpecialItem* shown = _claimingItem.Get();
    // This must run before _choosingGO and _claimingItem are overwritten below, since Hide uses
    // the old pair to return the old marker. Opening the same item again skips it.
    if (shown != nullptr && shown != &claimingItem && IsOpen()) {
        shown->OnDeselect();
        Hide();
    }
    BindFollowers();
    const bool bubble = claimingItem.CurrentState() == SpecialItemState::Bubble;
    if (followNormal != nullptr) {
        followNormal->StartFollow(false, &claimingItem.transform(), kFollowOffset);
    }
    if (followBubble != nullptr) {
        // A follower with no board camera to project with stays hidden.
        followBubble->StartFollow(bubble && followBubble->isInitialised(),
                                  &claimingItem.transform(), kFollowOffset);
    }
    _choosingGO = eng::WeakRef<eng::GameObject>(choosingGO);
    _claimingItem = eng::WeakRef<SpecialItem>(&claimingItem);
    const SpecialLevel& level = claimingItem.LevelData();
    if (icon != nullptr) {
        icon->SetSprite(level.sprite);
    }
    SetShown(normalGuideTxt, !bubble);
    SetShown(claimButton, !bubble);
    SetShown(popGuideTxt, bubble);
    SetShown(popBtnContainer, bubble);
    SetShown(popTimeContainer, bubble);

    const SpecialItemDataSO* data = claimingItem.Data().get();
    int currentLevel = 0;
    // IsMaxLevel also fills currentLevel, counted from one: the second of three levels reads
    // "Level 2", the third reads "MAX Level". Without data the text would show level 0.
    const bool max = data != nullptr && data->IsMaxLevel(level, currentLevel);
    SetText(normalGuideTxt,
            max ? std::string("MAX Level. TAP to collect")
                : fmt::format("Level {0}. TAP to collect or MERGE for more", currentLevel));
    const auto payoutIcons = data != nullptr ? SpriteSet(data->spriteAsset) : nullptr;
    for (eng::Text* text : claimAmountTxt) {
        if (text != nullptr) {
            // The tag <sprite=0> in the text picks the first icon of this set, so each text needs
            // the set that fits its currency.
            text->SetSpriteAsset(payoutIcons);
        }
        SetText(text, fmt::format("<sprite=0> {0}", level.reward));
    }
    if (popRequireTxt != nullptr) {
        popRequireTxt->SetSpriteAsset(data != nullptr ? SpriteSet(data->popSpriteAsset) : nullptr);
    }
    SetText(popRequireTxt, fmt::format("<sprite=0>{0}", level.popRequire));

    SetActive(true);
    if (claimPanel != nullptr) {
        // A scale tween left from an earlier opening would fight the new one over the same
        // transform, so it is stopped before the scale is reset to zero.
        eng::KillTweens(*claimPanel);
        claimPanel->SetLocalScale({0.0f, 0.0f, 0.0f});
        eng::ScaleTo(*claimPanel, 1.0f, kPopInDuration)
            .SetEase(eng::Ease::OutBack)
            .SetTarget(*claimPanel);
    }
    // Stands in until the first countdown call brings a real time.
    SetText(popupRemainTxt, "...");
    RegisterCountdown();
}

// Can be called repeatedly, also with nothing open, as Init does. _claimingItem is kept, because
// the marker goes back through that item's board.
void SpecialItemPanel::Hide() {
    SetActive(false);
    if (eng::GameObject* marker = _choosingGO.Get()) {
        SpecialItem* item = _claimingItem.Get();
        if (item != nullptr && item->board() != nullptr) {
            item->board()->ReturnSpecialEffect(*marker);
        } else {
            // With the item or its board gone there is nobody to take the marker back, so it is
            // only switched off.
            marker->SetActive(false);
        }
    }
    // Cleared so that a second Hide does not return the same marker again.
    _choosingGO = {};
    UnRegisterCountdown();
}

void SpecialItemPanel::PopItem() {
    SpecialItem* item = _claimingItem.Get();
    // Hiding comes before the claim, while the item can still name the board that takes the
    // marker.
    Hide();
    if (item != nullptr) {
        item->ClaimPopBubble();
    }
}

void SpecialItemPanel::RegisterCountdown() {
    SpecialItem* item = _claimingItem.Get();
    if (item == nullptr) {
        return;
    }
    // Set before the event is raised: if the countdown reports its end during the call, the
    // callback clears the flag and it stays cleared.
    _countdownRegistered = true;
    // DisappearTime is a point in time, so the present ticks are subtracted to get the time left.
    // The item's own time is only read here, so reopening the panel does not extend it.
    EventDispatcher::RaiseEvent(
        EventList::Time::REGISTER_UPDATE_COUNTDOWN,
        EventList::Time::RegisterUpdateCountdownData(
            {this, &SpecialItemPanel::OnCountdownSpecial},
            TimeSpan::FromTicks(item->DisappearTime() - TimeUtils::NowTicks())));
}

void SpecialItemPanel::UnRegisterCountdown() {
    _countdownRegistered = false;
    // The subscription is named by the same object and method pair that RegisterCountdown passed;
    // the two must stay in step.
    EventDispatcher::RaiseEvent(EventList::Time::UNREGISTER_UPDATE_COUNTDOWN,
                                EventList::Time::UnregisterUpdateCountdownData(
                                    {this, &SpecialItemPanel::OnCountdownSpecial}));
}

void SpecialItemPanel::OnCountdownSpecial(TimeSpan remainingTime, bool isCountdownDone) {
    // The end of the countdown only updates the text and the flag. The panel stays open, and
    // taking the item off the board is not done here.
    if (isCountdownDone) {
        _countdownRegistered = false;
        SetText(popupRemainTxt, "00:00");
        return;
    }
    SetText(popupRemainTxt, TimeUtils::FormatTimeSpanWithMinutesSeconds(remainingTime));
}

void SpecialItemPanel::OnClickClose() {
    SpecialItem* item = _claimingItem.Get();
    if (item != nullptr) {
        // Closing leaves the item on the board, so it is told that it is no longer selected; the
        // claim and pop handlers skip this call.
        item->OnDeselect();
    }
    Hide();
}

void SpecialItemPanel::OnClickClaim() {
    SpecialItem* item = _claimingItem.Get();
    Hide();
    if (item != nullptr) {
        item->ClaimItem();
    }
}

void SpecialItemPanel::OnClickPop() {
    SpecialItem* item = _claimingItem.Get();
    if (item == nullptr || !item->Data()) {
        return;
    }
    const CurrencyTypes type = item->Data()->popRequireType;
    const int price = item->LevelData().popRequire;
    auto* currency = ModuleProvider::Get<CurrencyModule>();
    const int balance = currency != nullptr ? currency->GetCurrency(type) : 0;
    // With a price of 5, a balance of 4 opens the shop tab and leaves this panel open, while a
    // balance of 5 goes on to pay. A missing currency module counts as a balance of 0.
    if (balance < price) {
        EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(kShopTab));
        return;
    }
    // The price is taken before the bubble pops, and the amount comes from the level data read
    // above, while the item is still in place.
    EventDispatcher::RaiseEvent(
        EventList::Currency::CONSUME_CURRENCY,
        EventList::Currency::ConsumeCurrencyData(CurrencyPair{type, price, "pop_bubble"}, {}));
    ShowLuckyPackCheck();
    PopItem();
}

void SpecialItemPanel::OnClickPopAds() {
    SpecialItem* item = _claimingItem.Get();
    if (item == nullptr || !item->Data()) {
        return;
    }
    // The kind's id is part of the placement, so "gem" gives "pop_special_item_gem" and each kind
    // can be told apart.
    const std::string placement = "pop_special_item_" + item->Data()->id;
    // The grant can arrive long after the click. Weak references let it notice that the panel or
    // the item has been destroyed meanwhile, and comparing the items stops it from popping another
    // one opened since.
    ShowRewardAds(
        placement,
        [self = eng::WeakRef<SpecialItemPanel>(this), shown = eng::WeakRef<SpecialItem>(item)] {
            SpecialItemPanel* panel = self.Get();
            // The grant pops the bubble the advertisement was asked for, if it is still shown.
            if (panel == nullptr || panel->_claimingItem.Get() == nullptr ||
                panel->_claimingItem.Get() != shown.Get()) {
                return;
            }
            panel->ShowLuckyPackCheck();
            panel->PopItem();
        },
        {});
}

void SpecialItemPanel::ShowLuckyPackCheck() {
    EventDispatcher::RaiseEvent(this, EventList::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE);
}

std::shared_ptr<const eng::InlineSpriteRegistry> SpecialItemPanel::SpriteSet(
    const std::string& name) {
    // An empty result is stored as well, so a name that matches no currency is resolved only once.
    if (auto it = _spriteSets.find(name); it != _spriteSets.end()) {
        return it->second;
    }
    std::shared_ptr<const eng::InlineSpriteRegistry> set;
    if (const std::optional<CurrencyTypes> currency = CurrencyFromName(name)) {
        set = _icons.TextIcons(*currency);
    }
    _spriteSets[name] = set;
    return set;
}

void SpecialItemPanel::RemoveListeners() {
    // The flag avoids a needless event when the countdown has ended or was already unregistered by
    // Hide.
    if (_countdownRegistered) {
        UnRegisterCountdown();
    }
}

void OpenClaimSpecial(SpecialItem& item, eng::GameObject* marker) {
    if (SpecialItemPanel* panel = Pool::Get<SpecialItemPanel>()) {
        panel->OpenClaimSpecial(item, marker);
        return;
    }
    // With no panel registered, no later Hide will return the marker, so it is given back at once.
    if (marker != nullptr) {
        if (item.board() != nullptr) {
            item.board()->ReturnSpecialEffect(*marker);
        } else {
            marker->SetActive(false);
        }
    }
}

}  // namespace kyv
