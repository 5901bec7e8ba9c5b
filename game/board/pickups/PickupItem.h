#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/PointerEvents.h"
#include "game/board/items/BaseItem.h"
#include "game/board/items/IMerge.h"
#include "game/board/level/IBoardPickup.h"
#include "game/board/pickups/PickupItemState.h"
#include "game/board/pickups/PickupLevel.h"
#include "game/core/events/shared/TimeSpan.h"
#include "game/persistence/records/StickerStateData.h"

namespace eng {
class Collider2D;
class GameObject;

class TextMesh;
}  // namespace eng

namespace kyv {

class ISpecialItemBoard;
class ItemPolygon;
class SkeletalRigWrapper;
class SpecialItemDataSO;

// A pick-up on the board that pays out a currency when collected. Equal normal items merge
// into the next level (up to level 4); a bubble is a timed variant that cannot be dragged or
// merged, bursts after its lifetime and is popped open for a price or an advertisement.
class SpecialItem : public BaseItem,
                    public IMerge,
                    public IBoardSpecialItem,
                    public eng::IPointerClickHandler {
  public:
    // Two items merge only while their level is below this.
    static constexpr int ItemMaxLevel = 4;
    // The burst warning starts when less than this is left.
    static constexpr int kWarningSeconds = 10;

    // The drag component (off while a bubble), the template's polygon, the bubble's
    // collider, renderer and payout label, the animated visual, and the flight trail.
    eng::Component* itemDragHandle = nullptr;
    ItemPolygon* itemPolygon = nullptr;
    eng::Collider2D* bubbleCollider = nullptr;
    eng::SpriteRenderer* bubbleVisual = nullptr;
    SkeletalRigWrapper* skeleton = nullptr;
    eng::TextMesh* bubbleEarnTxt = nullptr;
    eng::Transform* followPos = nullptr;
    eng::GameObject* bubbleTrail = nullptr;
    eng::GameObject* normalTrail = nullptr;
    std::string animIdle = "idle";
    std::string animBreak = "break";

    // The board that owns this item; it removes it and hands out effects.
    void SetBoard(ISpecialItemBoard* board) { _board = board; }
    ISpecialItemBoard* board() const { return _board; }

    void Setup(std::shared_ptr<SpecialItemDataSO> specialItemDataSO, const std::string& specialId,
               bool setSpawnPos);
    void ChangeItemState(SpecialItemState state);
    void SetItemLevel(int level);
    // The trailing decimal number of `input`; 1 (with an error log) when it has none.
    static int ExtractNumber(const std::string& input);

    const std::shared_ptr<SpecialItemDataSO>& Data() const { return _specialItemData; }
    const SpecialLevel& LevelData() const { return _itemLevelData; }
    SpecialItemState CurrentState() const { return _currentState; }
    std::int64_t DisappearTime() const { return _disappearTime; }
    int ItemLevel() const { return _itemLevel; }
    bool IsPlayingDisappearAnim() const { return _isPlayingDisappearAnim; }

    // IMerge.
    void OnBeginDrag() override;
    void OnEndDrag() override;
    void Merge(bool isDebug) override;
    void Remove(bool moveToTrash) override;
    void RecybleBinRemove() override;
    bool IsSameTypeItem(IMerge* checkingItem) override;
    float MergeRadius() const override;
    std::shared_ptr<eng::Sprite> CurrentSprite() const override;
    eng::Vec3 CurrentScale() const override;

    void TogglePhysic(bool isActive) override;
    void SetVisualOrder(bool isOnTop) override;

    // IBoardSpecialItem: the board object and its saved state.
    BaseItem& Item() override { return *this; }
    StickerStateData ToStateData() const override;
    void ShowFlightTrail(bool shown) override;

    void OnPointerClick(eng::PointerEventData& data) override;
    void OnSelect();
    void OnDeselect();
    void ClaimItem();
    void ClaimPopBubble();
    void RegisterCountdown();
    void UnRegisterCountdown();
    void OnCountdown90s(TimeSpan remainingTime, bool isCountdownDone);

  protected:
    void OnDisable() override;

  private:
    // Sizes the colliders, the bubble and its label to the level's picture.
    void FitToPicture();
    void PayOut(int amount);
    void SpawnMergeParticle(eng::Vec3 position, eng::Transform* parent);
    void PlayAnimation(const std::string& name, bool loop);

    ISpecialItemBoard* _board = nullptr;
    int _itemLevel = 0;
    SpecialLevel _itemLevelData;
    std::shared_ptr<SpecialItemDataSO> _specialItemData;
    SpecialItemState _currentState = SpecialItemState::Normal;
    bool _isPlayingDisappearAnim = false;
    bool _countdownRegistered = false;
    std::int64_t _disappearTime = 0;
};

}  // namespace kyv
