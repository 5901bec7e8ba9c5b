#pragma once

#include <memory>
#include <string>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/board/field/FullLineOccupant.h"
#include "game/board/items/BaseItem.h"
#include "game/board/items/IMerge.h"
#include "game/persistence/records/StickerStateData.h"

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng

namespace kyv {

class FollowWorldSpaceObject;
class IDragHandle;
class ItemDataSO;
class ItemPolygon;
class IThemeBoxTarget;

// One sticker of one theme at one of four levels, lying in the jar. Two equal pieces merge
// into one of the next level; a level-3 piece is the finished sticker and flies into its
// theme's box.
class Item : public BaseItem,
             public IMerge,
             public IFullLineOccupant,
             public eng::ITriggerEnter2DHandler {
  public:
    // The highest level that can still merge.
    static constexpr int ItemMaxLevel = 2;
    // Tag of the field's validation area.
    static constexpr const char* kValidateTag = "GameFieldValidate";

    ItemPolygon* itemPolygon = nullptr;
    // The piece's drag component (found on the piece when not set).
    IDragHandle* itemDragHandle = nullptr;
    // The carrier graphic shown while the piece flies in, and its smoke trail.
    eng::Transform* planeTrans = nullptr;
    eng::GameObject* smokeParticle = nullptr;

    // Makes a pooled piece ready; `isFly` leaves it on its carrier until SwapToItem.
    void Setup(std::shared_ptr<ItemDataSO> itemData, std::string themeId, int itemLevel,
               bool isFly);
    void SwapToItem();

    // IMerge.
    void OnBeginDrag() override;
    void OnEndDrag() override;
    void OnDrag() {}
    void Merge(bool isDebug) override;
    void Remove(bool moveToTrash) override;
    void RecybleBinRemove() override;
    bool IsSameTypeItem(IMerge* checkingItem) override;
    float MergeRadius() const override;
    std::shared_ptr<eng::Sprite> CurrentSprite() const override;
    eng::Vec3 CurrentScale() const override;

    void AddForce(int force) override;
    void AddBackToTheme();
    void Burn();
    void SetItemLevel(int level);
    StickerStateData ToStateData() const;

    int ItemLevel() const { return _itemLevel; }
    const std::string& ThemeId() const { return _themeId; }
    std::string ItemId() const;
    const std::shared_ptr<ItemDataSO>& itemData() const { return _itemData; }
    bool IsInGameplayField() const { return _isInGameplayField; }
    bool IsMaxLevel() const { return _itemLevel > 1; }
    int TotalMadeOf() const { return 1 << _itemLevel; }
    bool isMergeableNow() const { return _isMergeable; }

    // The picture a level shows (level 3 keeps the level-2 picture).
    static std::shared_ptr<eng::Sprite> SpriteForLevel(const ItemDataSO& data, int level);
    // Length of the finished sticker's flight for a planar distance to its box.
    static float FlightDuration(float distance);

    // While a finished sticker flies to its box it is delivered already: a save counts it
    // in the box and writes no piece for it. CompleteFlight hands it to the box at once.
    bool IsFlyingToBox() const { return _flyingToBox != nullptr; }
    void CompleteFlight();

    bool CountsOnFullLine() const override { return _isInGameplayField; }
    void OnTriggerEnter2D(eng::Collider2D& other) override;

  protected:
    // A piece leaving the board (back to the pool) drops a flight still under way.
    void OnDisable() override;

  private:
    void ShowLevelSprite();
    void FlyOnComplete();
    void GoUpInSmoke();
    void ReachBox();
    eng::Task<void> InFieldWait();
    eng::Task<void> BurnRoutine();

    int _itemLevel = 0;
    std::string _themeId;
    std::shared_ptr<ItemDataSO> _itemData;
    bool _isInGameplayField = false;
    bool _isMergeable = true;
    bool _inFieldWaitStarted = false;
    IThemeBoxTarget* _flyingToBox = nullptr;
    eng::Sequence _flight;
    eng::CoroutineHandle _inFieldRoutine;
};

}  // namespace kyv
