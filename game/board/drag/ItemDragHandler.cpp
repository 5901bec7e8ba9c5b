/*
 * Runs the drag of one board object through a pooled ghost, while the object itself stays in
 * place. OnBeginDrag spawns the ghost, OnDrag keeps it under the pointer, and OnEndDrag chooses
 * between the trash popup, a merge and the flight home. The weak reference `_itemDragging` doubles
 * as the state: while it holds a ghost, no new drag starts. Merging, removal and the finished
 * flight all end in ReleaseGhost, which also restores the drag switch that a return holds off.
 */
#include "game/board/drag/ItemDragHandler.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/drag/IBoardInteraction.h"
#include "game/board/drag/ItemDragging.h"
#include "game/board/drag/MergePartner.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/BaseItem.h"
#include "game/board/items/IMerge.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

// May be called again when an object is reused: later calls only switch drags on and keep the
// first item. The first call also replaces an item that InitAwake found.
void ItemDragHandler::Setup(IMerge* item) {
    _isDraggable = true;
    if (_isSetup) {
        return;
    }
    _isSetup = true;
    _item = item;
    BoardCamera();
}

// During a return the wish is only stored, because ReleaseGhost sets the switch when the flight
// ends. A box locked in mid-flight thus stays locked after landing.
void ItemDragHandler::SetDraggble(bool able) {
    if (_isReturning) {
        _draggableAfterReturn = able;
    } else {
        _isDraggable = able;
    }
}

eng::Camera* ItemDragHandler::BoardCamera() {
    // The field may register after the first pieces were made; look again until found.
    if (_mainCamera == nullptr) {
        if (GamePlayGroup* field = GamePlay()) {
            _mainCamera = field->mainCamera;
            if (_mainCamera != nullptr) {
                // The depth is read once, along with the camera, and relies on the camera keeping
                // its z. With a camera at z -10 that looks along the z axis, depth 10 puts the
                // ghost at z 0.
                _cameraDepth = std::fabs(_mainCamera->transform().position().z);
            }
        }
    }
    return _mainCamera;
}

void ItemDragHandler::InitAwake() {
    if (_item == nullptr) {
        _item = GetComponent<IMerge>();
    }
}

// IMerge is not itself a component, so the cast goes across to the object's component side; it
// also turns a null item into false.
bool ItemDragHandler::ItemExists() const {
    auto* component = dynamic_cast<eng::Component*>(_item);
    return component != nullptr && component->isActiveAndEnabled();
}

bool ItemDragHandler::IsThemeBox() const {
    return dynamic_cast<ThemeBox*>(_item) != nullptr;
}

// Needs at least one decorated collection and a usable trash bin upgrade. Missing player data or a
// missing module counts as no.
bool ItemDragHandler::MayDragThemeBox() const {
    const auto player = PlayerData();
    if (player == nullptr || player->decoratedCollectionCount < 1) {
        return false;
    }
    const TrashBinModule* trashBin = Module<TrashBinModule>();
    return trashBin != nullptr && trashBin->IsTrashBinUpgradeUsable();
}

void ItemDragHandler::OnBeginDrag(eng::PointerEventData& /*eventData*/) {
    // A ghost still out (waiting for the trash popup) keeps this object busy.
    if (!_isDraggable || !ItemExists() || _itemDragging.Get() != nullptr) {
        return;
    }
    if (IsThemeBox() && !MayDragThemeBox()) {
        return;
    }
    ::Pools* pools = Pools();
    if (pools == nullptr || itemDraggingPrefab == nullptr) {
        return;
    }
    // The item is told before the ghost exists, so a failed spawn has to take this back with
    // OnEndDrag.
    _item->OnBeginDrag();
    auto* ghost = pools->Spawn<ItemDragging>(*itemDraggingPrefab);
    if (ghost == nullptr) {
        _item->OnEndDrag();
        return;
    }
    _itemDragging = eng::WeakRef<ItemDragging>(ghost);
    // Starts the ghost exactly over the object, with its rotation and scale, so nothing jumps when
    // the drag begins.
    ghost->transform().SetPosition(transform().position());
    ghost->Setup(_item, transform().localEulerAngles(), transform().localScale());
    TellInteraction();
}

void ItemDragHandler::TellInteraction() {
    // A box knows its board as its box host; a piece or special item as its board host.
    if (auto* box = dynamic_cast<ThemeBox*>(_item); box != nullptr && box->boxHost() != nullptr) {
        box->boxHost()->OnIngameInteract(true);
        return;
    }
    auto* item = dynamic_cast<BaseItem*>(_item);
    IItemBoardHost* host = item != nullptr ? item->boardHost() : nullptr;
    // The host is asked for each role in turn; an item without a host, or whose host has neither
    // role, tells nobody.
    if (auto* board = dynamic_cast<IBoardInteraction*>(host)) {
        board->OnIngameInteract(true);
    } else if (auto* boxHost = dynamic_cast<IThemeBoxHost*>(host)) {
        boxHost->OnIngameInteract(true);
    }
}

void ItemDragHandler::OnDrag(eng::PointerEventData& eventData) {
    ItemDragging* ghost = _itemDragging.Get();
    eng::Camera* camera = BoardCamera();
    if (!_isDraggable || ghost == nullptr || camera == nullptr) {
        return;
    }
    const eng::Vec2 pointer = eventData.position;
    ghost->transform().SetPosition(
        camera->ScreenToWorldPoint({pointer.x, pointer.y, _cameraDepth}));
    // The trash field is tested with the pointer's screen position, not with the ghost's place in
    // the world.
    if (GamePlayGroup* field = GamePlay()) {
        field->CheckInTrashField(pointer);
    }
}

// A release without a ghost, or during a flight home, is ignored. The trash field is asked before
// any merge partner, so a drop there never merges.
void ItemDragHandler::OnEndDrag(eng::PointerEventData& eventData) {
    if (_itemDragging.Get() == nullptr || _isReturning) {
        return;
    }
    // Drags were switched off under the finger (a box that locked, say): the ghost still
    // goes home instead of staying on the board, and drags stay off.
    if (!_isDraggable || !ItemExists()) {
        ReturnItem();
        return;
    }
    GamePlayGroup* field = GamePlay();
    if (field != nullptr) {
        // Tested again at the release point, which may differ from the position of the last
        // OnDrag.
        field->CheckInTrashField(eventData.position);
    }
    if (field != nullptr && field->IsTrashFieldActive()) {
        field->ToggleTrashField(false);
        // The ghost waits where it was dropped until the popup ends the drag. Without the
        // UI there is no popup to end it, so it flies back.
        if (UIModule* ui = UI()) {
            ui->ShowPopup<PopupConfirmDelete>(true, ShowActions::None,
                                              static_cast<IItemDragHandler*>(this),
                                              ScreenGroupTypes::Base);
        } else {
            ReturnItem();
        }
        return;
    }
    if (IMerge* partner = CheckMerge()) {
        MergeItem(partner);
    } else {
        ReturnItem();
    }
}

// Searches around the ghost, not around the object's own place. An item that cannot merge gets no
// partner, and so the ghost flies back.
IMerge* ItemDragHandler::CheckMerge() {
    ItemDragging* ghost = _itemDragging.Get();
    if (_item == nullptr || ghost == nullptr || !_item->IsMergeable()) {
        return nullptr;
    }
    const eng::Vec3 at = ghost->transform().position();
    std::vector<MergeCandidate> hits;
    for (eng::Collider2D* collider :
         eng::Physics2D::OverlapCircleAll({at.x, at.y}, _item->MergeRadius())) {
        const eng::Vec3 position = collider->transform().position();
        // Colliders without an IMerge are passed on with a null entry; FindMergePartner does the
        // sorting out.
        hits.push_back({collider->gameObject().GetComponent<IMerge>(), {position.x, position.y}});
    }
    return FindMergePartner(*_item, {at.x, at.y}, std::move(hits));
}

// The partner takes the merge and the dragged piece goes away. Should Remove disable this object,
// OnDisable has already released the ghost, and the call below then finds none and leaves quietly.
void ItemDragHandler::MergeItem(IMerge* mergingItem) {
    mergingItem->Merge(false);
    _item->Remove(false);
    ReleaseGhost();
}

void ItemDragHandler::ReturnItem() {
    ItemDragging* ghost = _itemDragging.Get();
    if (ghost == nullptr) {
        return;
    }
    // A repeated call must not save again: the first has already set `_isDraggable` to false, and
    // storing that would leave the object undraggable after landing.
    if (!_isReturning) {
        _draggableAfterReturn = _isDraggable;
    }
    _isReturning = true;
    _isDraggable = false;
    eng::Transform& t = ghost->transform();
    // Under the object, with its world position kept, the ghost flies to local zero and so lands
    // on the object even if that moves meanwhile.
    t.SetParent(&transform(), true);
    // Ends earlier tweens of the ghost, so that they do not pull against the new ones.
    eng::TweenManager::Of(scene()).KillTarget(&t);
    eng::LocalRotateTo(t, {0.0f, 0.0f, 0.0f}, kReturnDuration);
    // The tween may finish after this handler is gone, so the callback holds it weakly and checks
    // first.
    eng::WeakRef<ItemDragHandler> self(this);
    eng::LocalMoveTo(t, {0.0f, 0.0f, 0.0f}, kReturnDuration)
        .SetEase(eng::Ease::OutBounce)
        .OnComplete([self] {
            if (!self) {
                return;
            }
            if (self->_item != nullptr) {
                self->_item->OnEndDrag();
            }
            self->ReleaseGhost();
        });
}

// Does nothing without a ghost, so a second call cannot remove the item or play the sound again.
void ItemDragHandler::RemoveItem() {
    if (_itemDragging.Get() == nullptr || _item == nullptr) {
        return;
    }
    if (GamePlayGroup* field = GamePlay()) {
        // Picture and scale are read before the item is removed below.
        field->RemoveItem(_item->CurrentSprite(), _item->CurrentScale());
    }
    _item->RecybleBinRemove();
    ReleaseGhost();
    EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(AudioIds::TRASH));
}

void ItemDragHandler::Remove() {
    ReleaseGhost();
}

// Can be called at any time, also twice. The reference is cleared and the drag switch restored
// before the null check, so a ghost destroyed elsewhere during its return does not leave drags
// off.
void ItemDragHandler::ReleaseGhost() {
    ItemDragging* ghost = _itemDragging.Get();
    _itemDragging.Reset();
    if (_isReturning) {
        _isReturning = false;
        _isDraggable = _draggableAfterReturn;
    }
    if (ghost == nullptr) {
        return;
    }
    // A return tween still running would otherwise go on moving the ghost after the pool has taken
    // it back.
    eng::TweenManager::Of(scene()).KillTarget(&ghost->transform());
    if (::Pools* pools = Pools()) {
        pools->DeSpawn(ghost->gameObject());
    } else {
        scene().Destroy(ghost->gameObject());
    }
}

// Acts only when a ghost is out; otherwise the drag switch keeps its value.
void ItemDragHandler::OnDisable() {
    if (_itemDragging.Get() != nullptr) {
        ReleaseGhost();
        // A return cut short leaves the handler ready for the object's next life.
        _isDraggable = true;
    }
}

std::shared_ptr<eng::Sprite> ItemDragHandler::CurrentSprite() const {
    return _item != nullptr ? _item->CurrentSprite() : nullptr;
}

// Anything that is not a theme box shows its own picture instead.
std::shared_ptr<eng::Sprite> ItemDragHandler::ThemeIcon() const {
    if (auto* box = dynamic_cast<ThemeBox*>(_item)) {
        return box->ThemeIconSprite();
    }
    return CurrentSprite();
}

// Only theme boxes cost gems to remove; everything else gives 0.
int ItemDragHandler::RemovePrice() const {
    auto* box = dynamic_cast<ThemeBox*>(_item);
    return box != nullptr ? box->RemovePrice() : 0;
}

}  // namespace kyv
