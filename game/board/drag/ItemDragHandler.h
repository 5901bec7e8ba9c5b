#pragma once

#include <memory>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Object.h"
#include "game/board/box/ThemeBoxHost.h"
#include "game/board/items/IDragHandle.h"
#include "game/core/base/BaseMono.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"

namespace eng {
class Camera;
class Prefab;
}  // namespace eng

namespace kyv {

class IMerge;
class ItemDragging;

// Drags one board object (a piece, a special item or a theme box): a ghost from the pool
// follows the pointer while the object stays where it lies. On release the ghost merges
// the object into an equal one under it, asks over the trash field whether to throw the
// object away, or flies back to it (0.75 s, during which no new drag starts). Theme boxes
// never merge and can be dragged only after the first decorated theme and while the
// trash-bin upgrade is usable.
class ItemDragHandler : public BaseMono,
                        public eng::IBeginDragHandler,
                        public eng::IDragHandler,
                        public eng::IEndDragHandler,
                        public IItemDragHandler,
                        public IDragHandle {
  public:
    static constexpr float kReturnDuration = 0.75f;

    // The ghost's template (a theme-box ghost on boxes).
    const eng::Prefab* itemDraggingPrefab = nullptr;

    // IDragHandle: the object's set-up calls it each time the object leaves the pool. The
    // object is kept from the first call (a pooled object keeps its handler); until a call
    // the handler moves the board object on its own object, and takes drags only once
    // switched on (a theme box switches them with its state).
    void Setup(IMerge* item) override;
    // While the ghost flies back the handler takes no drags; a switch made then applies
    // once the ghost is home.
    void SetDraggble(bool able) override;
    void Remove() override;

    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

    // IItemDragHandler: the two ways the trash popup ends a drag, and what it shows.
    void ReturnItem() override;
    void RemoveItem() override;
    bool IsThemeBox() const override;
    int RemovePrice() const override;
    std::shared_ptr<eng::Sprite> ThemeIcon() const override;
    std::shared_ptr<eng::Sprite> CurrentSprite() const override;

    // The partner under the ghost, or nullptr.
    IMerge* CheckMerge();
    void MergeItem(IMerge* mergingItem);

    IMerge* CurrentItem() const { return _item; }
    bool isDraggable() const { return _isDraggable; }
    // The ghost while a drag is in progress, else nullptr.
    ItemDragging* itemDragging() const { return _itemDragging.Get(); }

  protected:
    void InitAwake() override;
    // An object leaving the board mid-drag takes its ghost along.
    void OnDisable() override;

  private:
    bool ItemExists() const;
    void TellInteraction();
    bool MayDragThemeBox() const;
    void ReleaseGhost();
    eng::Camera* BoardCamera();

    IMerge* _item = nullptr;
    eng::WeakRef<ItemDragging> _itemDragging;
    eng::Camera* _mainCamera = nullptr;
    float _cameraDepth = 0.0f;
    bool _isDraggable = false;
    bool _isSetup = false;
    bool _isReturning = false;
    bool _draggableAfterReturn = true;
};

}  // namespace kyv
