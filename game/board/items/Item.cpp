/*
 * Runs a sticker piece from its set-up out of the pool, through merging, to its flight into the
 * theme's box or its removal. Setup resets the state a previous use left behind and either drops
 * the piece or leaves it on its carrier until SwapToItem. Merge raises the level, and past
 * ItemMaxLevel FlyOnComplete starts a tween that ends in ReachBox. _flyingToBox marks a flight
 * under way and is shared by ReachBox, CompleteFlight and OnDisable, which clear it so that a
 * delivery happens at most once. Removal, effects and returned stickers all go through the board
 * host, and are skipped when there is none.
 */
#include "game/board/items/Item.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/board/catalogue/ItemDataSO.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/MergeFullParticle.h"
#include "game/board/items/IDragHandle.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

namespace {

void SetShown(eng::Transform* t, bool shown) {
    if (t != nullptr) {
        t->gameObject().SetActive(shown);
    }
}

void SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

std::shared_ptr<eng::Sprite> Item::SpriteForLevel(const ItemDataSO& data, int level) {
    switch (level) {
        case 0:
            return data.whiteSprite;
        case 1:
            return data.blackSprite;
        default:
            return data.defaultSprite;
    }
}

// Distance divided by 8, held between 0.4 and 0.6 seconds: a distance of 4 gives 0.5, anything up
// to 3.2 gives 0.4 and anything from 4.8 gives 0.6.
float Item::FlightDuration(float distance) {
    return std::clamp(distance / 8.0f, 0.4f, 0.6f);
}

void Item::Setup(std::shared_ptr<ItemDataSO> itemData, std::string themeId, int itemLevel,
                 bool isFly) {
    // Setup may run before the object has awoken, and the steps below need the component pointers
    // InitAwake finds.
    if (!HasAwoken()) {
        InitAwake();
    }
    if (itemDragHandle == nullptr) {
        itemDragHandle = GetComponent<IDragHandle>();
    }
    if (itemDragHandle != nullptr) {
        itemDragHandle->Setup(this);
    }
    _flyingToBox = nullptr;
    if (isFly) {
        // When the picture sits on the piece's own transform, hiding it would deactivate the whole
        // piece, so null is passed and SetShown does nothing.
        SetShown(visualTrans != &transform() ? visualTrans : nullptr, false);
        if (planeTrans != nullptr) {
            SetShown(planeTrans, true);
            // SwapToItem shrinks the carrier to zero, so a reused piece needs its full size back.
            planeTrans->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        SetShown(smokeParticle, true);
    } else {
        SetShown(visualTrans != &transform() ? visualTrans : nullptr, true);
        SetShown(planeTrans, false);
        SetShown(smokeParticle, false);
    }
    // The shared outline needs the sticker before the drop measures the collider.
    if (itemPolygon == nullptr) {
        itemPolygon = GetComponent<ItemPolygon>();
    }
    if (itemPolygon != nullptr && itemData) {
        itemPolygon->ReGeneratePolygon(themeId, itemData->id, itemData->defaultSprite);
    }
    if (col2D != nullptr) {
        col2D->SetEnabled(true);
    }
    // A piece that last flew into its box was held still for the flight.
    if (rb2D != nullptr && rb2D->isKinematic()) {
        rb2D->SetIsKinematic(false);
    }
    // Undoes the on-top order that FlyOnComplete gave the piece in an earlier use.
    SetVisualOrder(false);
    // The arguments are moved from here on, so the polygon step above has to read them first.
    _themeId = std::move(themeId);
    _itemData = std::move(itemData);
    _isInGameplayField = false;
    // Lets the trigger start a new wait; without this reset a reused piece would never count as in
    // the field again.
    _inFieldWaitStarted = false;
    _isMergeable = true;
    _itemLevel = itemLevel;
    ShowLevelSprite();
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(eng::Color::White());
    }
    // A flying piece gets neither a spawn position nor the downward impulse; whoever asked for the
    // flight places it.
    if (!isFly) {
        BaseItem::Setup();
    }
}

void Item::SwapToItem() {
    if (visualTrans != nullptr) {
        SetShown(visualTrans != &transform() ? visualTrans : nullptr, true);
        // The picture is switched on at scale zero, so it stays unseen until the carrier has
        // shrunk away and grow scales it up.
        visualTrans->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    // The tween can outlive the piece, so the callback holds a weak reference and checks it before
    // touching any member.
    eng::WeakRef<Item> self(this);
    auto grow = [self] {
        if (!self) {
            return;
        }
        SetShown(self->smokeParticle, false);
        if (self->visualTrans != nullptr) {
            eng::ScaleTo(*self->visualTrans, 1.0f, 0.2f).SetEase(eng::Ease::OutBack);
        }
    };
    if (planeTrans == nullptr) {
        grow();
        return;
    }
    eng::ScaleTo(*planeTrans, 0.0f, 0.2f).SetEase(eng::Ease::InBack).OnComplete(grow);
}

void Item::OnBeginDrag() {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    }
}

void Item::OnEndDrag() {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

// Equal means the same level and the same sticker id, with both pieces mergeable. A piece never
// matches itself, a non-sticker object fails the cast, and a finished level-3 piece matches
// nothing.
bool Item::IsSameTypeItem(IMerge* checkingItem) {
    if (!_isMergeable || checkingItem == nullptr) {
        return false;
    }
    auto* other = dynamic_cast<Item*>(checkingItem);
    if (other == nullptr || !other->_isMergeable) {
        return false;
    }
    if (other == this) {
        return false;
    }
    if (_itemLevel > ItemMaxLevel || _itemLevel != other->_itemLevel) {
        return false;
    }
    return ItemId() == other->ItemId();
}

// Raises this piece by one level; the other piece of the pair is not touched here. A debug merge
// skips the effects, sounds and the merged count, but still starts the flight and raises the
// success event.
void Item::Merge(bool isDebug) {
    SetItemLevel(_itemLevel + 1);
    if (!isDebug) {
        const eng::Vec3 position = transform().position();
        if (IItemBoardHost* board = boardHost()) {
            // The level is already the new one: merging two level-1 pieces arrives here as 2 and
            // takes the small effect, two level-2 pieces arrive as 3 and take the final one. The
            // final effect gets no parent, so it stays behind when the piece flies off.
            if (_itemLevel < 3) {
                board->TakeEffect(BoardEffect::MergeItem, position, &transform());
            } else if (eng::GameObject* effect =
                           board->TakeEffect(BoardEffect::MergeFull, position, nullptr)) {
                if (auto* full = effect->GetComponent<MergeFullParticle>()) {
                    full->UpdateTexture(CurrentSprite());
                }
            }
        }
        if (_itemLevel < 3) {
            DoPunchEffect(0.2f);
        }
        PushAwayOtherItems();
        EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO,
                                    EventList::Audio::PlayAudioData(MergeSoundFor(_itemLevel)));
        EventDispatcher::RaiseEvent(EventList::Vibration::PLAY_VIBRATION,
                                    EventList::Vibration::PlayVibrationData(VibrationIds::MERGE));
        PlayerData()->mergedSticker += 1;
    }
    // Comes after the push, which is centred on the piece's position and must run before the piece
    // can be removed.
    if (_itemLevel > ItemMaxLevel) {
        FlyOnComplete();
    }
    EventDispatcher::RaiseEvent(
        EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
        EventList::SpawnSpecialItem::ItemPositionData(transform().position()));
}

// The collider goes off first so that the finished sticker passes over the others. Without a box
// for its theme the piece is removed at once and no flight starts.
void Item::FlyOnComplete() {
    if (col2D != nullptr) {
        col2D->SetEnabled(false);
    }
    SetVisualOrder(true);
    IItemBoardHost* board = boardHost();
    IThemeBoxTarget* box = board != nullptr ? board->GetThemeBox(_themeId) : nullptr;
    if (box == nullptr) {
        GoUpInSmoke();
        return;
    }
    _flyingToBox = box;
    if (rb2D != nullptr) {
        // A kinematic body with no leftover velocity leaves the movement to the tweens instead of
        // gravity and earlier impulses.
        rb2D->SetIsKinematic(true);
        rb2D->SetVelocity({});
        rb2D->SetAngularVelocity(0.0f);
    }
    const eng::Vec3 from = transform().position();
    const eng::Vec3 to = box->BoxPosition();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const float d = FlightDuration(distance);
    const eng::Vec3 scale = transform().localScale();
    eng::Transform& t = transform();
    auto& tweens = eng::TweenManager::Of(scene());
    _flight = tweens.NewSequence();
    // For d = 0.6 the piece grows to 1.15 times its scale during the first 0.2 seconds, then
    // shrinks to 0.7 times over the remaining 0.4, while the move and the turn upright span the
    // full time.
    _flight.Join(eng::ScaleTo(t, scale * 1.15f, d / 3.0f).SetEase(eng::Ease::Linear))
        .Join(eng::RotateTo(t, {0.0f, 0.0f, 0.0f}, d))
        .Join(eng::MoveTo(t, to, d).SetEase(eng::Ease::InCubic))
        .Insert(d / 3.0f, eng::ScaleTo(t, scale * 0.7f, 2.0f * d / 3.0f).SetEase(eng::Ease::Linear))
        .SetTarget(this);
    eng::WeakRef<Item> self(this);
    _flight.OnComplete([self] {
        if (self) {
            self->ReachBox();
        }
    });
}

void Item::ReachBox() {
    IThemeBoxTarget* box = _flyingToBox;
    // Cleared before the box is called, because the box removes the piece, and OnDisable must then
    // find no flight to cancel.
    _flyingToBox = nullptr;
    if (box == nullptr) {
        return;
    }
    // The box may have left the board during the flight, and its pooled object may already
    // serve another theme: only the box that is still this theme's receives the sticker.
    IItemBoardHost* board = boardHost();
    if (board == nullptr || board->GetThemeBox(_themeId) != box) {
        GoUpInSmoke();
        return;
    }
    box->OnItemReach(*this);
}

void Item::GoUpInSmoke() {
    // No box of this theme on the board: the sticker goes up in smoke, uncounted.
    if (IItemBoardHost* board = boardHost()) {
        board->TakeEffect(BoardEffect::Smoke, transform().position(), nullptr);
    }
    Remove(false);
}

// Ends the flight early by killing the sequence and running the arrival directly. It does nothing
// when no flight is under way, so repeated calls are harmless.
void Item::CompleteFlight() {
    if (_flyingToBox == nullptr) {
        return;
    }
    _flight.Kill(false);
    ReachBox();
}

void Item::OnDisable() {
    // The target is dropped along with the tween, so a cancelled flight delivers nothing to the
    // box.
    if (_flyingToBox != nullptr) {
        _flyingToBox = nullptr;
        _flight.Kill(false);
    }
}

void Item::Remove(bool /*moveToTrash*/) {
    if (IItemBoardHost* board = boardHost()) {
        board->RemoveItem(*this);
    }
}

void Item::AddBackToTheme() {
    if (IItemBoardHost* board = boardHost()) {
        // Returns as many stickers as the piece was merged from: a level-0 piece gives back 1, a
        // level-2 piece 4.
        board->AddBackToTheme(_themeId, ItemId(), TotalMadeOf());
    }
}

void Item::RecybleBinRemove() {
    // The stickers are returned before the removal, while the piece still holds its theme, id and
    // level.
    AddBackToTheme();
    Remove(false);
}

void Item::AddForce(int force) {
    BaseItem::AddForce(force);
}

void Item::Burn() {
    StartCoroutine(BurnRoutine());
}

eng::Task<void> Item::BurnRoutine() {
    // For the second the burn lasts, the piece can neither merge nor be dragged, and a drag ghost
    // already shown is dropped.
    _isMergeable = false;
    if (itemDragHandle != nullptr) {
        itemDragHandle->SetDraggble(false);
        itemDragHandle->Remove();
    }
    FollowWorldSpaceObject* follower = nullptr;
    // The effect can be destroyed during the wait, so the raw follower pointer is used afterwards
    // only if this reference still resolves.
    eng::WeakRef<eng::Component> followerRef;
    if (IItemBoardHost* board = boardHost()) {
        if (eng::GameObject* effect =
                board->TakeEffect(BoardEffect::Burn, transform().position(), nullptr)) {
            follower = effect->GetComponent<FollowWorldSpaceObject>();
            if (follower != nullptr) {
                follower->StartFollow(transform());
                followerRef = eng::WeakRef<eng::Component>(follower);
            }
        }
    }
    co_await eng::WaitForSeconds(1.0);
    if (followerRef.Get() != nullptr) {
        follower->StopFollow();
    }
    AddBackToTheme();
    Remove(false);
}

void Item::SetItemLevel(int level) {
    _itemLevel = level;
    ShowLevelSprite();
}

void Item::ShowLevelSprite() {
    if (spriteRenderer == nullptr || !_itemData) {
        return;
    }
    // Level 3 leaves the renderer alone, so the finished sticker keeps the level-2 picture.
    if (_itemLevel <= ItemMaxLevel) {
        spriteRenderer->SetSprite(SpriteForLevel(*_itemData, _itemLevel));
    }
}

std::string Item::ItemId() const {
    return _itemData ? _itemData->id : std::string();
}

std::shared_ptr<eng::Sprite> Item::CurrentSprite() const {
    return spriteRenderer != nullptr ? spriteRenderer->sprite() : nullptr;
}

eng::Vec3 Item::CurrentScale() const {
    return transform().localScale();
}

float Item::MergeRadius() const {
    if (spriteRenderer == nullptr) {
        return 0.0f;
    }
    const eng::Vec3 size = spriteRenderer->bounds().size();
    // Uses the longer side of the drawn bounds: a 3 by 2 picture gives a radius of 2.
    return std::max(size.x, size.y) / 1.5f;
}

StickerStateData Item::ToStateData() const {
    StickerStateData data;
    data.itemId = ItemId();
    data.collectionId = _themeId;
    data.itemLevel = _itemLevel;
    return data;
}

void Item::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_inFieldWaitStarted || !other.gameObject().CompareTag(kValidateTag)) {
        return;
    }
    // Set before the wait begins, so further contacts with the validation area do not start a
    // second one.
    _inFieldWaitStarted = true;
    _inFieldRoutine = StartCoroutine(InFieldWait());
}

eng::Task<void> Item::InFieldWait() {
    // The piece counts on the full line only 0.3 seconds after first touching the area, not at the
    // moment of contact.
    co_await eng::WaitForSeconds(0.3);
    _isInGameplayField = true;
}

}  // namespace kyv
