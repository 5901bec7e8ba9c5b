/*
 * Carries one pick-up through its life on the board. Setup prepares a pooled object from an id,
 * Merge raises its level, a tap opens the claim panel, and claiming, bursting or the recycle bin
 * end in Remove, which hands the item back to the board. The level picks the sprite and reward and
 * sizes the colliders, while the state decides whether the item can be dragged and merged or
 * counts down as a bubble. The countdown arrives through dispatcher events and is measured against
 * a fixed end time.
 */
#include "game/board/pickups/PickupItem.h"

#include <fmt/format.h>
#include <algorithm>
#include <regex>

#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/board/pickups/PickupItemData.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/ui/anim/SkeletalWrapper.h"

namespace kyv {
namespace {

constexpr const char* kCollectSource = "collect_items";
constexpr float kMarkerScale = 0.6f;
constexpr float kMergePunch = 0.2f;
constexpr int kSortOnTop = 10;
// The body sits just inside the picture; the bubble around it.
constexpr float kBodyRadiusFactor = 0.9f;
constexpr float kBubbleRadiusFactor = 1.2f;

void PlaySound(const char* id) {
    EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO, EventList::Audio::PlayAudioData(id));
}

}  // namespace

// Clears what the previous use of the pooled object may have left: trail, animation, tint,
// rotation and warning flag. The order matters: the data must be set before SetItemLevel reads it,
// and the level and end time before ChangeItemState, which writes the reward label and starts the
// countdown.
void SpecialItem::Setup(std::shared_ptr<SpecialItemDataSO> specialItemDataSO,
                        const std::string& specialId, bool setSpawnPos) {
    if (setSpawnPos) {
        BaseItem::Setup();
    }
    if (normalTrail != nullptr) {
        normalTrail->SetActive(false);
    }
    PlayAnimation(animIdle, true);
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(eng::Color::White());
    }
    transform().SetRotationZ(0.0f);
    if (rb2D != nullptr) {
        rb2D->SetRotation(0.0f);
    }
    _specialItemData = std::move(specialItemDataSO);
    _isPlayingDisappearAnim = false;
    // Ids number levels from 1 and the code counts from 0, so an id ending in 3 gives level 2. An
    // id without a number gives level 0.
    SetItemLevel(ExtractNumber(specialId) - 1);
    if (specialId.find("bubble") != std::string::npos) {
        const int liveTime = _specialItemData ? _specialItemData->bubbleLiveTime
                                              : SpecialItemDataSO::kDefaultBubbleLiveTime;
        // An absolute end time, not a duration, so the countdown can be stopped and registered
        // again without extending the bubble's life.
        _disappearTime = TimeUtils::NowTicks() + TimeUtils::SecondsToTicks(liveTime);
        _currentState = SpecialItemState::Bubble;
    } else {
        _currentState = SpecialItemState::Normal;
    }
    ChangeItemState(_currentState);
}

// UnRegisterCountdown acts only while the state is Bubble, so a running countdown has to be
// stopped before an item is switched to Normal.
void SpecialItem::ChangeItemState(SpecialItemState state) {
    _currentState = state;
    const bool bubble = state == SpecialItemState::Bubble;
    if (rb2D != nullptr) {
        // Setup has just straightened the item; freezing the rotation keeps the bubble and its
        // label upright.
        rb2D->SetFreezeRotation(bubble);
    }
    if (itemDragHandle != nullptr) {
        itemDragHandle->SetEnabled(!bubble);
    }
    if (bubbleCollider != nullptr) {
        bubbleCollider->gameObject().SetActive(bubble);
    }
    if (bubble) {
        RegisterCountdown();
        if (bubbleEarnTxt != nullptr) {
            bubbleEarnTxt->SetText(fmt::format("+{0}", _itemLevelData.Reward()));
        }
    }
}

void SpecialItem::SetItemLevel(int level) {
    _itemLevel = level;
    _itemLevelData = _specialItemData ? _specialItemData->GetSpecialLevel(level) : SpecialLevel{};
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSprite(_itemLevelData.sprite);
    }
    FitToPicture();
}

void SpecialItem::FitToPicture() {
    if (!_itemLevelData.sprite) {
        return;
    }
    const eng::Vec2 size = _itemLevelData.sprite->size();
    const float radius = std::max(size.x, size.y) * 0.5f;
    if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(col2D)) {
        circle->SetRadius(radius * kBodyRadiusFactor);
    }
    if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(bubbleCollider)) {
        circle->SetRadius(radius * kBubbleRadiusFactor);
    }
    if (bubbleVisual != nullptr) {
        // The bubble's picture is one unit across.
        const float across = 2.0f * radius * kBubbleRadiusFactor;
        bubbleVisual->transform().SetLocalScale({across, across, 1.0f});
    }
    if (bubbleEarnTxt != nullptr) {
        bubbleEarnTxt->transform().SetLocalPosition({0.0f, -radius * 0.55f, 0.0f});
    }
}

int SpecialItem::ExtractNumber(const std::string& input) {
    // Anchored at the end, so "a2b12" gives 12 and not 2. Static, so the pattern is compiled only
    // once.
    static const std::regex kTrailingNumber("(\\d+)$");
    std::smatch match;
    if (std::regex_search(input, match, kTrailingNumber)) {
        try {
            return std::stoi(match[1].str());
        } catch (const std::out_of_range&) {
            // Too many digits for a level: treated as no number.
        }
    }
    eng::Log::Error("Can't extract number");
    return 1;
}

// Half transparent while dragged. Setup restores the tint too, so an item removed in mid-drag does
// not come back faded.
void SpecialItem::OnBeginDrag() {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(eng::Color::White().WithAlpha(0.5f));
    }
}

void SpecialItem::OnEndDrag() {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(eng::Color::White());
    }
}

// Both items must be normal, of the same level and of the same data id, so energy never merges
// with gems. Levels count from 0: two items at 3 can still merge into 4, but items at 4 cannot. An
// item never matches itself.
bool SpecialItem::IsSameTypeItem(IMerge* checkingItem) {
    auto* other = dynamic_cast<SpecialItem*>(checkingItem);
    if (other == nullptr || other == this || _itemLevel >= ItemMaxLevel) {
        return false;
    }
    if (other->_itemLevel != _itemLevel || !_specialItemData || !other->_specialItemData ||
        other->_specialItemData->id != _specialItemData->id) {
        return false;
    }
    return _currentState == SpecialItemState::Normal &&
           other->_currentState == SpecialItemState::Normal;
}

// This item is the one that stays and moves up a level; taking the other one off the board is left
// to the caller. With `isDebug` only the level changes, without effect, sound or vibration.
void SpecialItem::Merge(bool isDebug) {
    SetItemLevel(_itemLevel + 1);
    if (isDebug) {
        return;
    }
    SpawnMergeParticle(eng::Vec3{}, &transform());
    DoPunchEffect(kMergePunch);
    PushAwayOtherItems();
    // The level has already been raised, so the sound is that of the new level.
    PlaySound(MergeSoundFor(_itemLevel));
    EventDispatcher::RaiseEvent(
        EventList::Vibration::PLAY_VIBRATION,
        EventList::Vibration::PlayVibrationData(VibrationIds::MERGE, 0, 0, 0));
}

// The countdown is stopped first, while the item is still a bubble and not yet in the pool.
// Callers pay out and take effects before this, because those steps read the item's position and
// data.
void SpecialItem::Remove(bool /*moveToTrash*/) {
    UnRegisterCountdown();
    if (_board != nullptr) {
        _board->RemoveSpecialItem(*this);
    }
}

void SpecialItem::RecybleBinRemove() {
    Remove(true);
}

float SpecialItem::MergeRadius() const {
    if (spriteRenderer == nullptr) {
        return 0.0f;
    }
    const eng::Vec3 size = spriteRenderer->bounds().size();
    // Dividing by 1.5 instead of 2 reaches past the picture: a sprite 2 units wide gives about
    // 1.33, against a half width of 1.
    return std::max(size.x, size.y) / 1.5f;
}

std::shared_ptr<eng::Sprite> SpecialItem::CurrentSprite() const {
    return spriteRenderer != nullptr ? spriteRenderer->sprite() : nullptr;
}

eng::Vec3 SpecialItem::CurrentScale() const {
    return transform().localScale();
}

// This switches the collider component, while ChangeItemState switches its object. Turning physics
// on therefore does not give a normal item a bubble collider.
void SpecialItem::TogglePhysic(bool isActive) {
    BaseItem::TogglePhysic(isActive);
    if (bubbleCollider != nullptr) {
        bubbleCollider->SetEnabled(isActive);
    }
}

// Picture, bubble and label take three consecutive orders: 0 to 2 normally, 10 to 12 on top. The
// gap keeps all the layers of a raised item above those of the others.
void SpecialItem::SetVisualOrder(bool isOnTop) {
    const int base = isOnTop ? kSortOnTop : 0;
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSortingOrder(base);
    }
    if (bubbleVisual != nullptr) {
        bubbleVisual->SetSortingOrder(base + 1);
    }
    if (bubbleEarnTxt != nullptr) {
        bubbleEarnTxt->SetSortingOrder(base + 2);
    }
}

// The reverse of Setup's parsing: a bubble at level 2 is stored under the bubble id for 3, which
// Setup reads back as 2. Only the id is stored, so an item set up from it starts a full bubble
// lifetime.
StickerStateData SpecialItem::ToStateData() const {
    StickerStateData data;
    if (_specialItemData) {
        data.specialItem = _currentState == SpecialItemState::Bubble
                               ? _specialItemData->BubbleLevelId(_itemLevel + 1)
                               : _specialItemData->LevelId(_itemLevel + 1);
    }
    return data;
}

void SpecialItem::OnPointerClick(eng::PointerEventData& /*data*/) {
    OnSelect();
}

// The marker can be null, without a board or when the pool gives none, and is passed to the panel
// either way. Its rotation and scale are set each time because pooled effects are reused.
void SpecialItem::OnSelect() {
    eng::GameObject* marker = nullptr;
    if (_board != nullptr) {
        marker =
            _board->TakeSpecialEffect(SpecialEffect::Choosing, transform().position(), nullptr);
    }
    if (marker != nullptr) {
        marker->transform().SetRotationZ(0.0f);
        marker->transform().SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
        if (auto* follow = marker->GetComponent<FollowWorldSpaceObject>()) {
            follow->StartFollow(transform());
        }
    }
    OpenClaimSpecial(*this, marker);
    PlaySound(AudioIds::ON_CLICK);
    // Keeps a bubble from bursting while its panel is open; OnDeselect starts the countdown again.
    UnRegisterCountdown();
}

// The end time has not moved, so time spent in the panel counts: a bubble tapped with 20 seconds
// left and released 15 seconds later goes on with 5.
void SpecialItem::OnDeselect() {
    RegisterCountdown();
}

// Runs before Remove because the currency flies out from this item's transform. Without item data
// nothing is paid, though the callers still remove the item.
void SpecialItem::PayOut(int amount) {
    if (!_specialItemData) {
        return;
    }
    const CurrencyTypes type = _specialItemData->currencyType;
    GrantCurrency(CurrencyPair{type, amount, kCollectSource}, CurrencyFly{&transform(), {}});
    PushAwayOtherItems();
    SpawnMergeParticle(transform().position(), nullptr);
}

void SpecialItem::ClaimItem() {
    PayOut(_itemLevelData.reward);
    Remove(false);
}

void SpecialItem::ClaimPopBubble() {
    // Reward() is also what the bubble's label shows, so the amount paid matches the one
    // announced; ClaimItem pays the plain `reward` field.
    PayOut(_itemLevelData.Reward());
    if (_board != nullptr) {
        _board->TakeSpecialEffect(SpecialEffect::BubbleExplode, transform().position(), nullptr);
    }
    Remove(false);
    PlaySound(AudioIds::BUBBLE_BREAK);
}

// Does nothing for a normal item, so OnDeselect can call it for either state. The remaining time
// is worked out afresh from the end time on each call.
void SpecialItem::RegisterCountdown() {
    if (_currentState != SpecialItemState::Bubble) {
        return;
    }
    const TimeSpan remaining = TimeSpan::FromTicks(_disappearTime - TimeUtils::NowTicks());
    _countdownRegistered = true;
    EventDispatcher::RaiseEvent(EventList::Time::REGISTER_UPDATE_COUNTDOWN,
                                EventList::Time::RegisterUpdateCountdownData(
                                    {this, &SpecialItem::OnCountdown90s}, remaining));
}

void SpecialItem::UnRegisterCountdown() {
    if (_currentState != SpecialItemState::Bubble) {
        return;
    }
    _countdownRegistered = false;
    EventDispatcher::RaiseEvent(
        EventList::Time::UNREGISTER_UPDATE_COUNTDOWN,
        EventList::Time::UnregisterUpdateCountdownData({this, &SpecialItem::OnCountdown90s}));
}

// The flag lets the looping warning start once instead of restarting on each tick, and Setup
// clears it for the next use. Exactly 10 seconds left does not trigger it yet.
void SpecialItem::OnCountdown90s(TimeSpan remainingTime, bool isCountdownDone) {
    if (remainingTime < TimeSpan::FromSeconds(kWarningSeconds) && !_isPlayingDisappearAnim) {
        _isPlayingDisappearAnim = true;
        PlayAnimation(animBreak, true);
    }
    // A bubble that runs out bursts with the same effect as a popped one, but pays nothing.
    if (isCountdownDone) {
        _countdownRegistered = false;
        if (_board != nullptr) {
            _board->TakeSpecialEffect(SpecialEffect::BubbleExplode, transform().position(),
                                      nullptr);
        }
        Remove(false);
    }
}

// The flag is already false when Remove has stopped the countdown, which avoids a second
// unregister event.
void SpecialItem::OnDisable() {
    // An item back in the pool no longer counts down.
    if (_countdownRegistered) {
        UnRegisterCountdown();
    }
    BaseItem::OnDisable();
}

// Currencies other than energy use the gem burst. With a parent the effect is centred on it,
// whatever `position` says. PayOut passes no parent, so the burst stays in place when the item
// returns to the pool.
void SpecialItem::SpawnMergeParticle(eng::Vec3 position, eng::Transform* parent) {
    if (_board == nullptr || !_specialItemData) {
        return;
    }
    const SpecialEffect effect = _specialItemData->currencyType == CurrencyTypes::Energy
                                     ? SpecialEffect::MergeEnergy
                                     : SpecialEffect::MergeGem;
    eng::GameObject* particle = _board->TakeSpecialEffect(effect, position, parent);
    if (particle != nullptr && parent != nullptr) {
        particle->transform().SetLocalPosition({});
    }
}

void SpecialItem::PlayAnimation(const std::string& name, bool loop) {
    if (skeleton != nullptr && !name.empty()) {
        skeleton->SetAnimation(name, loop);
    }
}

// A bubble keeps this trail hidden even when `shown` is true.
void SpecialItem::ShowFlightTrail(bool shown) {
    if (normalTrail != nullptr) {
        normalTrail->SetActive(shown && _currentState == SpecialItemState::Normal);
    }
}

}  // namespace kyv
