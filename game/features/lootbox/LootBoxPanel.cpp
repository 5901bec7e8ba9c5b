/*
 * Runs the panel through which the player starts, shortens or skips a loot box's wait. OpenLootBox
 * lets go of the previous box, subscribes to the new one and draws its current state; later state
 * changes arrive through Refresh, while Update keeps copying the time left. The start and skip
 * buttons act on the box, not on the display. OpenLootBox and Hide both go through Release, which
 * keeps the box, its marker and the subscription in step.
 */
#include "game/features/lootbox/LootBoxPanel.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/features/lootbox/LootBox.h"

namespace kyv {
namespace {

constexpr float kFollowOffset = 1.0f;
constexpr float kOpenSeconds = 0.6f;

void SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void LootBoxPanel::Init() {
    Pool::Set(typeid(LootBoxPanel), this);
    gameObject().SetActive(false);
    eng::BindClick(closeButton, *this, &LootBoxPanel::OnClickClose);
    eng::BindClick(unlockFreeButton, *this, &LootBoxPanel::OnClickUnlockFree);
    eng::BindClick(skipButton, *this, &LootBoxPanel::OnClickSkip);
    eng::BindClick(adsSkipButton, *this, &LootBoxPanel::OnClickAdsSkip);
    eng::BindClick(floatAdsSkipButton, *this, &LootBoxPanel::OnClickAdsSkip);
}

void LootBoxPanel::BindFollower() {
    // The board camera may come after the panel was set up: it is taken when it opens.
    if (followWaitTimeUI != nullptr && !followWaitTimeUI->isInitialised()) {
        // With no camera yet the follower stays uninitialised, and the next opening tries again.
        if (eng::Camera* camera = eng::Camera::Main(scene())) {
            followWaitTimeUI->Init(camera, nullptr);  // the panel's canvas is an overlay
        }
    }
}

LootBox* LootBoxPanel::lootBox() const {
    return _lootBox.Get();
}

eng::GameObject* LootBoxPanel::marker() const {
    return _choosingGO.Get();
}

bool LootBoxPanel::IsOpen() const {
    return gameObject().activeSelf();
}

// Can be called when nothing is followed, or twice in a row: a _subscription of 0 means no
// listener, and the empty references give null.
void LootBoxPanel::Release() {
    if (LootBox* box = _lootBox.Get(); box != nullptr && _subscription != 0) {
        box->OnStateChange.RemoveListener(_subscription);
    }
    _subscription = 0;
    _lootBox = {};
    if (eng::GameObject* marker = _choosingGO.Get()) {
        // Without pools to take the marker back, it is only hidden.
        if (::Pools* pools = Pools()) {
            pools->DeSpawn(*marker);
        } else {
            marker->SetActive(false);
        }
    }
    _choosingGO = {};
}

void LootBoxPanel::OpenLootBox(LootBox& box, eng::GameObject* marker) {
    // A second tap (on this box or another) starts over: the earlier marker goes back and
    // the earlier subscription ends, so each box is listened to once.
    Release();
    _lootBox = eng::WeakRef<LootBox>(&box);
    _choosingGO = eng::WeakRef<eng::GameObject>(marker);
    _subscription = box.OnStateChange.AddListener(
        [self = eng::WeakRef<LootBoxPanel>(this)](LootBoxState state) {
            // The listener holds the panel weakly, so a box that outlives the panel calls nothing.
            if (LootBoxPanel* panel = self.Get()) {
                panel->Refresh(state);
            }
        });
    if (eng::Text* text = gemSkipTxt) {
        text->SetText(fmt::format("<sprite=0>{0}", box.BoxConfig().gemSkip));
    }
    gameObject().SetActive(true);
    BindFollower();
    if (mainPanel != nullptr) {
        eng::Transform& rect = mainPanel->transform();
        // A second tap within the 0.6 seconds would otherwise leave two tweens working on the same
        // scale.
        eng::TweenManager::Of(scene()).KillTarget(&rect);
        rect.SetLocalScale({0.0f, 0.0f, 1.0f});
        eng::ScaleTo(rect, 1.0f, kOpenSeconds).SetEase(eng::Ease::OutBack);
    }
    // Draws the state the box is already in, without waiting for a change. A box that is already
    // unlocked therefore closes the panel again at once.
    Refresh(box.CurrentState());
}

void LootBoxPanel::Refresh(LootBoxState state) {
    // Kept in a local because the Unlock case calls Hide, whose Release clears _lootBox; the bag
    // images below are still updated from this box.
    LootBox* box = _lootBox.Get();
    switch (state) {
        case LootBoxState::LockBubble:
            SetShown(lockBubbleContainer, true);
            SetShown(waitContainer, false);
            if (followWaitTimeUI != nullptr) {
                followWaitTimeUI->StartFollow(false, nullptr, kFollowOffset);
            }
            break;
        case LootBoxState::WaitTime:
            SetShown(lockBubbleContainer, false);
            SetShown(waitContainer, true);
            if (followWaitTimeUI != nullptr && box != nullptr) {
                // Following starts only once BindFollower has found a camera; until then this
                // passes false.
                followWaitTimeUI->StartFollow(followWaitTimeUI->isInitialised(), &box->transform(),
                                              kFollowOffset);
            }
            break;
        case LootBoxState::Unlock:
            if (followWaitTimeUI != nullptr) {
                followWaitTimeUI->StartFollow(false, nullptr, kFollowOffset);
            }
            Hide();
            break;
    }
    if (box != nullptr) {
        for (eng::Image* image : bagImages) {
            if (image != nullptr) {
                image->SetSprite(box->CurrentSprite());
            }
        }
    }
}

void LootBoxPanel::Update() {
    if (LootBox* box = _lootBox.Get(); box != nullptr && waitTimeTxt != nullptr) {
        waitTimeTxt->SetText(box->WaitTimeTxt);
    }
}

void LootBoxPanel::Hide() {
    gameObject().SetActive(false);
    Release();
}

void LootBoxPanel::OnClickUnlockFree() {
    if (LootBox* box = _lootBox.Get()) {
        box->ChangeBoxState(LootBoxState::WaitTime);
    }
}

void LootBoxPanel::OnClickSkip() {
    LootBox* box = _lootBox.Get();
    if (box == nullptr) {
        return;
    }
    const int price = box->BoxConfig().gemSkip;
    auto* currency = ModuleProvider::Get<CurrencyModule>();
    // With no currency module the balance counts as 0, so any price above 0 leads to the shop tab.
    // A balance equal to the price is enough: 50 gems pay a price of 50, while 49 open the shop.
    const int balance = currency != nullptr ? currency->GetCurrency(CurrencyTypes::Gem) : 0;
    if (balance < price) {
        EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(kShopTab));
        return;
    }
    EventDispatcher::RaiseEvent(EventList::Currency::CONSUME_CURRENCY,
                                EventList::Currency::ConsumeCurrencyData(
                                    CurrencyPair{CurrencyTypes::Gem, price, kGemPlacement}, {}));
    box->ChangeBoxState(LootBoxState::Unlock);
    // Goes through the local pointer, because a Refresh to Unlock hides the panel and clears
    // _lootBox before this line.
    box->ShowSkipParticle();
}

void LootBoxPanel::OnClickAdsSkip() {
    if (_lootBox.Get() == nullptr) {
        return;
    }
    ShowRewardAds(
        kAdsPlacement,
        [self = eng::WeakRef<LootBoxPanel>(this)] {
            // The panel and its box are looked up again when the reward arrives, since the panel
            // may have been closed while the advertisement ran. If either is gone, nothing is
            // skipped.
            LootBoxPanel* panel = self.Get();
            LootBox* box = panel != nullptr ? panel->_lootBox.Get() : nullptr;
            if (box != nullptr) {
                box->Skip5MWaitTime();
                box->ShowSkipParticle();
            }
        },
        [] {});
}

void LootBoxPanel::OnClickClose() {
    Hide();
}

}  // namespace kyv
