#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "game/board/box/FreezeConfig.h"
#include "game/board/items/BaseItem.h"
#include "game/board/items/IMerge.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/core/utils/TimeSpan.h"
#include "game/persistence/records/BoxState.h"
#include "game/persistence/records/CollectionStateData.h"

namespace eng {
class GameObject;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace eng

namespace kyv {

class FreezeBoosterModule;
class IThemeBoxBombTable;
class IDragHandle;
class IThemeBoxHost;
class Item;
class LevelDataSO;
class MergeDataSO;
class SpriteRendererFill;

// One theme's box on the board while the theme is being collected. It holds the theme's
// dispense queue (a tap on an open box spends one energy and drops the piece at its head),
// counts the finished stickers that fly back into it, turns Done when all are in, freezes
// after a set number of dispensed pieces, and stays locked while it is the newest box on a
// full board.
class ThemeBox : public BaseItem,
                 public IMerge,
                 public IThemeBoxTarget,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler {
  public:
    // Texts the box shows as floating messages.
    static constexpr const char* kOutOfSpaceText = "Out of space";
    static constexpr const char* kLockedText = "Decor 1 box to open";
    static constexpr const char* kFreezeText = "Freeze";
    static constexpr const char* kEmptyText = "Empty";

    // Authored parts (the box template fills them).
    IDragHandle* itemDragHandler = nullptr;
    eng::Transform* boxVisual = nullptr;
    eng::SpriteRenderer* iconBounds = nullptr;
    eng::SpriteRenderer* themeIcon = nullptr;
    eng::TextMesh* completedCountTxt = nullptr;
    eng::Transform* particlePos = nullptr;
    // The effect of a gem unfreeze, played at `particlePos`.
    eng::GameObject* unFreezeParticle = nullptr;
    eng::GameObject* lockContainer = nullptr;
    eng::GameObject* doneContainer = nullptr;
    eng::GameObject* openContainer = nullptr;
    eng::GameObject* boxInfoContainer = nullptr;
    std::shared_ptr<FreezeConfig> freezeConfig;
    eng::GameObject* freezeContainer = nullptr;
    SpriteRendererFill* freezeFill = nullptr;
    // The marker shown on the box while the unfreeze panel is open for it.
    eng::GameObject* choosingMarker = nullptr;
    std::string openAnimation = "open";
    std::string clickAnimation = "click";
    std::string completeAnimation = "complete";
    const IThemeBoxBombTable* bombModuleConfig = nullptr;
    eng::SpriteRenderer* energyIcon = nullptr;
    eng::SpriteRenderer* bombIcon = nullptr;
    // Drawn over the box while it is locked.
    eng::TextMesh* lockTxt = nullptr;
    // The remaining freeze time drawn on a frozen box ("mm:ss").
    eng::TextMesh* freezeCountdownTxt = nullptr;

    // The board that owns the box (also its item-board host).
    void SetBoxHost(IThemeBoxHost* host);
    IThemeBoxHost* boxHost() const { return _host; }

    // Makes a pooled box ready for a theme; `collectionStateData` is the saved record of a
    // restored box, or nullptr for a new one.
    void Setup(int themeIndex, std::shared_ptr<LevelDataSO> themeData,
               std::shared_ptr<MergeDataSO> mergeData,
               const CollectionStateData* collectionStateData);

    const std::shared_ptr<LevelDataSO>& ThemeData() const { return _themeData; }
    const std::shared_ptr<MergeDataSO>& MergeData() const { return _mergeData; }
    const std::vector<int>& SpawnData() const { return _spawnData; }
    std::vector<int>& SpawnData() { return _spawnData; }
    BoxState CurrentState() const { return currentState; }
    bool IsLock() const { return currentState == BoxState::Lock; }
    bool IsClickable() const {
        return currentState != BoxState::Lock && currentState != BoxState::Freeze;
    }
    bool IsFreeze() const { return _isFreeze; }
    TimeSpan FreezeDiff() const { return _freezeDiff; }
    bool IsBombBox() const { return _isBombBox; }
    bool IsInteractable() const { return _isInteractable; }
    bool IsDraggable() const { return _isDraggable; }
    int ThemeIndex() const { return _themeIndex; }
    const std::string& ThemeId() const;
    // N: the theme's sticker count.
    int TotalSticker() const;
    int DoneStickerCount() const { return _doneStickerCount; }
    int CoolDownCount() const { return _coolDownCount; }
    int FreezeCount() const { return _freezeCount; }
    int SpawnIndex() const { return _spawnIndex; }
    std::int64_t FreezeEndTicks() const { return _freezeEndTime; }
    float FreezeDurationSeconds() const { return _freezeDuration; }
    bool IsFreezeBoosterActive() const { return _isFreezeBoosterActive; }
    int StickerSpawnMakeFreeze() const { return _stickerSpawnMakeFreeze; }
    const FreezeDuration& FreezeDurationConfig() const { return _freezeDurationConfig; }
    int SpawnedSticker() const { return _spawnedSticker; }
    int SpawnedBomb() const { return _spawnedBomb; }
    // The theme's icon (the sticker set's avatar picture).
    std::shared_ptr<eng::Sprite> ThemeIconSprite() const;

    // Gems to delete the box on the trash field.
    int RemovePrice() const;
    static int RemovePriceFor(int themeTotalSticker);

    void CheckBoxState(bool isPlayAnim);
    void ChangeBoxState(BoxState state, bool isPlayAnim);
    void UpdateDoneSticker(int count, bool isHaveAnim);
    void UpdateThemeIcon();
    void UpdateNextSpawnBomb();

    // Drops the first ten pieces of the queue, free (a brand-new player's first theme).
    eng::Task<void> SpawnFirstTen();
    // IThemeBoxTarget: a finished sticker of this theme arrived.
    eng::Vec3 BoxPosition() const override;
    void OnItemReach(Item& flyingItem) override;
    void ShowFlyText(const std::string& str);

    // Freeze.
    void CheckFreeze();
    void OnFreezeSpeedChange();
    void UnFreeze();
    void DoShake();
    // One frame of a running freeze: the remaining time, the fill, and the end.
    void FreezeTick();

    void CheckBomb();
    void CheckEmpty();
    CollectionStateData ToStateData() const;
    void CheatCompleteBox();
    void SetAlpha(float a);

    // Pointer.
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    // The tap itself, as a click runs it.
    void OnClick();

    // IMerge.
    void OnBeginDrag() override;
    void OnEndDrag() override;
    void Merge(bool isDebug) override;
    void Remove(bool moveToTrash) override;
    void RecybleBinRemove() override;
    bool IsSameTypeItem(IMerge* checkingItem) override;
    std::shared_ptr<eng::Sprite> CurrentSprite() const override;
    eng::Vec3 CurrentScale() const override;
    bool IsMergeable() const override { return false; }

    // The refill of an empty queue for these pieces on the board (sticker numbers, 2^level
    // entries per piece): 8 - c copies of each number seen c < 8 times, in order of first
    // appearance, then 8 copies of each of the lowest missing numbers not on the board,
    // where missing = N - distinct numbers on the board - done. Not shuffled.
    static std::vector<int> RefillQueue(const std::vector<int>& itemsOnBoard, int totalSticker,
                                        int doneStickerCount);

    // How often the box has played the named animation since it was made (a look the box
    // draws with tweens on its visual root).
    int AnimationCount(const std::string& name) const;

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void Update() override;

  private:
    void OnBoxAnimationEvent();
    void PlayBoxAnimation(const std::string& name, std::function<void()> onComplete = {});
    void ResetSlotsToSetupPose();
    void CompleteBookkeeping(bool& wasCompletedBefore);
    void ShowCompletePopup();
    void OnTapFrozen();
    void DispenseOne();
    void SetShown(eng::GameObject* object, bool shown);
    void SetDraggable(bool isDraggable);
    int BoostFreezeSpeed() const;

    IThemeBoxHost* _host = nullptr;
    // Counts set-ups, so that a late answer for a pooled box's earlier theme is ignored.
    int _setupGeneration = 0;
    std::map<std::string, int> animationsPlayed_;
    std::string lastAnimation_;
    BoxState currentState = BoxState::Spawn;
    int _themeIndex = 0;
    std::shared_ptr<LevelDataSO> _themeData;
    std::shared_ptr<MergeDataSO> _mergeData;
    std::vector<int> _spawnData;
    int _doneStickerCount = 0;
    int _coolDownCount = 0;
    int _freezeCount = 0;
    int _spawnIndex = 0;
    int _spawnedSticker = 0;
    int _spawnedBomb = 0;
    bool _isInteractable = false;
    bool _isDraggable = false;
    bool _isFreeze = false;
    std::int64_t _freezeEndTime = 0;
    float _freezeDuration = 0.0f;
    bool _isFreezeBoosterActive = false;
    int _stickerSpawnMakeFreeze = -1;
    FreezeDuration _freezeDurationConfig;
    TimeSpan _freezeDiff;
    int _bombMaxCanSpawn = 0;
    bool _isBombBox = false;
    // Pieces before the next bomb (-1: no further bomb).
    int _nextSpawnBomb = -1;
};

}  // namespace kyv
