/*
 * Runs a loot box on the board from its bubble through the wait to the unlocked state and its
 * opening. State changes go through ChangeBoxState, which starts or ends the countdown, redraws
 * the box and then tells the listeners. Countdown events come in at OnCountdown, which unlocks the
 * box when the wait is done. Taps lead to the loot-box panel until the box is unlocked, and to
 * OnUnlockedTap from then on. OpenLootBox pays the rewards first and takes the box off the board
 * last.
 */
#include "game/features/lootbox/LootBox.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/SpriteRendererFillRadial.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/level/LevelController.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/features/lootbox/LootBoxModule.h"
#include "game/features/lootbox/LootBoxOpenPopup.h"
#include "game/features/lootbox/LootBoxPanel.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

void PlaySound(const char* id) {
    EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO, EventList::Audio::PlayAudioData(id));
}

// A box may lack a bubble or a clock, so null is passed over.
void SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void LootBox::Setup(int level, const LootBoxConfig& row,
                    const std::optional<LootBoxStateData>& state) {
    BaseItem::Setup();
    _level = level;
    _boxConfig = row;
    LootBoxStateData current;
    if (state) {
        current = *state;
    } else {
        current.level = level;
        current.lootBoxState = LootBoxState::LockBubble;
        current.clicked = 0;
        // The row gives the wait in minutes, the box counts in seconds: 10 becomes 600.
        current.waitTime = static_cast<float>(row.time) * 60.0f;
    }
    _waitTime = current.waitTime;
    // Set ahead of ChangeBoxState on purpose: a box restored as waiting then meets its own state
    // there, and the pop, which needs LockBubble as the old state, is left out.
    _currentState = current.lootBoxState;
    // Keeps a saved count within the range the taps rely on: 7 becomes 3, -1 becomes 0.
    _clicked = std::clamp(current.clicked, 0, ClickTime);
    WaitTimeTxt = "...";
    // A restored box takes its saved state as it is: a popped bubble does not pop again.
    ChangeBoxState(current.lootBoxState);
}

std::shared_ptr<eng::Sprite> LootBox::CurrentSprite() const {
    return spriteRenderer != nullptr ? spriteRenderer->sprite() : nullptr;
}

void LootBox::ShowLook() {
    const bool unlocked = _currentState == LootBoxState::Unlock;
    SetShown(bubble, _currentState == LootBoxState::LockBubble);
    SetShown(clock, _currentState == LootBoxState::WaitTime);
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSprite(unlocked ? unlockSprite : lockSprite);
    }
}

// The old state is needed to tell a pop from a resumed wait, so it is compared before it is
// overwritten. Listeners are called last and find the new state, countdown and look in place.
void LootBox::ChangeBoxState(LootBoxState state) {
    if (state == LootBoxState::WaitTime && _currentState == LootBoxState::LockBubble &&
        gameObject().activeInHierarchy()) {
        // The bubble pops: the neighbours are pushed away and it bursts.
        PushAwayOtherItems();
        if (IItemBoardHost* board = boardHost()) {
            board->TakeEffect(BoardEffect::BubbleBurst, transform().position(), nullptr);
        }
        PlaySound("Audio.BUBBLE_BREAK");
    }
    _currentState = state;
    switch (state) {
        case LootBoxState::Unlock:
            UnRegisterCountdown();
            break;
        case LootBoxState::WaitTime:
            if (clockFill != nullptr) {
                clockFill->SetFill(1.0f);
            }
            RegisterCountdown();
            break;
        case LootBoxState::LockBubble:
            UnRegisterCountdown();
            break;
    }
    ShowLook();
    OnStateChange.Invoke(state);
}

void LootBox::RegisterCountdown() {
    // Only a waiting box may count down. Skip5MWaitTime calls this in any state and relies on the
    // test.
    if (_currentState != LootBoxState::WaitTime) {
        return;
    }
    _countdownRegistered = true;
    EventDispatcher::RaiseEvent(
        EventList::Time::REGISTER_UPDATE_COUNTDOWN,
        EventList::Time::RegisterUpdateCountdownData({this, &LootBox::OnCountdown},
                                                     TimeSpan::FromSeconds(_waitTime)));
}

void LootBox::UnRegisterCountdown() {
    // The flag lets callers end a countdown at any time; the event goes out only if one was
    // registered.
    if (!_countdownRegistered) {
        return;
    }
    _countdownRegistered = false;
    EventDispatcher::RaiseEvent(
        EventList::Time::UNREGISTER_UPDATE_COUNTDOWN,
        EventList::Time::UnregisterUpdateCountdownData({this, &LootBox::OnCountdown}));
}

// Takes the time left from the countdown and brings the clock and the text in line with it. For a
// 10-minute row, 150 seconds left give a fill of 150 / 600 = 0.25 and the text 02:30.
void LootBox::OnCountdown(TimeSpan remaining, bool done) {
    _waitTime = static_cast<float>(remaining.TotalSeconds());
    const float whole = static_cast<float>(_boxConfig.time) * 60.0f;
    if (clockFill != nullptr) {
        // A row with no wait would divide by zero, so its clock is simply empty.
        clockFill->SetFill(whole > 0.0f ? std::max(0.0f, _waitTime) / whole : 0.0f);
    }
    const int seconds = std::max(0, static_cast<int>(remaining.TotalSeconds()));
    WaitTimeTxt = fmt::format("{0:02}:{1:02}", (seconds / 60) % 60, seconds % 60);
    if (done) {
        // Cleared before the change to Unlock, so that UnRegisterCountdown finds nothing to end
        // and raises no event for a finished countdown.
        _countdownRegistered = false;
        WaitTimeTxt = "00:00";
        ChangeBoxState(LootBoxState::Unlock);
    }
}

// The countdown gets its length when it is registered, so it is ended and registered again with
// the shorter wait: 900 seconds become 600.
void LootBox::Skip5MWaitTime() {
    UnRegisterCountdown();
    _waitTime -= kAdSkipSeconds;
    RegisterCountdown();
}

void LootBox::ShowSkipParticle() {
    if (IItemBoardHost* board = boardHost()) {
        board->TakeEffect(BoardEffect::MergeItem, transform().position(), nullptr);
    }
}

void LootBox::OnPointerClick(eng::PointerEventData& /*data*/) {
    PlaySound("Audio.ON_CLICK");
    if (_currentState != LootBoxState::Unlock) {
        eng::GameObject* marker = nullptr;
        ::Pools* pools = Pools();
        // The marker is optional: without the pools or its template the panel still opens, with a
        // null marker.
        if (pools != nullptr && markerPrefab != nullptr) {
            marker = &pools->Spawn(*markerPrefab);
            marker->transform().SetPosition(transform().position());
            marker->transform().SetRotationZ(0.0f);
            marker->transform().SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
            if (auto* follow = marker->GetComponent<FollowWorldSpaceObject>()) {
                follow->StartFollow(transform());
            }
        }
        if (auto* panel = Pool::Get<LootBoxPanel>()) {
            // The panel takes over the marker together with the box. Without a panel nothing would
            // hold it, so it goes straight back to the pool.
            panel->OpenLootBox(*this, marker);
        } else if (marker != nullptr) {
            // A marker exists only if the pools were found above, so they need no second test
            // here.
            pools->DeSpawn(*marker);
        }
        return;
    }
    OnUnlockedTap();
}

void LootBox::OnUnlockedTap() {
    DoPunchEffect(kPunch);
    PushAwayOtherItems();
    kyv::LevelController* level = RegistryShortcuts::LevelController();
    if (level == nullptr) {
        return;
    }
    const bool full = level->CheckIsFull();
    // Taps that find a count of 0, 1 or 2 drop a pick-up and raise it; the fourth finds 3 and goes
    // on to the opening.
    if (_clicked < ClickTime) {
        // A tap on a full board is not counted, so no pick-up is lost for want of a free place.
        if (full) {
            if (level->showFlyText) {
                level->showFlyText(kBoardFullText);
            }
            return;
        }
        _clicked += 1;
        auto* module = ModuleProvider::Get<LootBoxModule>();
        level->SpawnSpecialItem(module != nullptr ? module->EnergyPickupId(1) : "energy_1", true);
        return;
    }
    // A full board holds up the opening, except for a box with an auto-merge reward, which acts on
    // the pieces already there. The popup is given this box; the rewards wait for OpenLootBox.
    if (!full || _boxConfig.HaveAutoMergeReward()) {
        if (UIModule* ui = UI()) {
            ui->ShowPopup<LootBoxOpenPopup>(true, ShowActions::None, this, ScreenGroupTypes::Base);
        }
        return;
    }
    if (level->showFlyText) {
        level->showFlyText(kBoardFullText);
    }
}

void LootBox::OpenLootBox() {
    if (IItemBoardHost* board = boardHost()) {
        if (eng::GameObject* burst =
                board->TakeEffect(BoardEffect::OpenLootBox, transform().position(), nullptr)) {
            const float scale = _boxConfig.HaveAutoMergeReward() ? 2.0f : 1.0f;
            burst->transform().SetLocalScale({scale, scale, scale});
        }
    }
    PushAwayOtherItems();
    // ReceiveReward takes its row by reference. The copy keeps that row independent of the box
    // while the rewards change the board.
    const LootBoxConfig row = _boxConfig;
    if (auto* module = ModuleProvider::Get<LootBoxModule>()) {
        module->ReceiveReward(row);  // the box is still on the board: its merges do not count
    }
    if (kyv::LevelController* level = RegistryShortcuts::LevelController()) {
        // Kept as the last step, since a box that has left the board may already be back in the
        // pool.
        level->RemoveLootBox(*this);
    }
}

void LootBox::Discard() {
    UnRegisterCountdown();
    // Pooled boxes are used again, and Setup raises OnStateChange; listeners left here would hear
    // of the next box's states.
    OnStateChange.RemoveAllListeners();
}

LootBoxStateData LootBox::ToStateData() const {
    LootBoxStateData data;
    data.level = _level;
    // This is the time left at the last countdown event or skip, so Setup resumes the wait from
    // there and not from the row's full length.
    data.waitTime = _waitTime;
    data.lootBoxState = _currentState;
    data.clicked = _clicked;
    return data;
}

}  // namespace kyv
