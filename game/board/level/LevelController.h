#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "game/board/bombs/BoardBombs.h"
#include "game/board/box/ThemeBoxHost.h"
#include "game/board/drag/IBoardInteraction.h"
#include "game/board/field/BoardResultState.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/level/BoxBombTable.h"
#include "game/board/level/IBoardLootBox.h"
#include "game/board/level/LevelData.h"
#include "game/core/base/SimpleStateMachine.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/persistence/records/CollectionStateData.h"
#include "game/persistence/records/StickerStateData.h"
#include "game/persistence/save/IBoardSnapshotWriter.h"
#include "game/ui/ingame/IngameLevel.h"

namespace eng {
class GameObject;
class Prefab;
class PrefabLibrary;
}  // namespace eng

namespace kyv {

class BaseItem;
class CollectionConfig;
class GamePlayGroup;
class IBoardSpecialItem;
class IBoardThemeBox;
class IHintHand;
class ISpecialItemMaker;
class Item;
class LevelDataSO;
class PlayerSecret;
class PrefabConfig;
class RemoteContentController;

namespace LevelStates {
enum class Value { None = 0, Init = 1, Gameplay = 2, Win = 3, Lose = 4, Quit = 5 };
}  // namespace LevelStates

// The owner of the endless board: the jar's theme boxes, the sticker pieces, the special
// items, the loot boxes and the bombs. It builds the board once per run (restoring the
// player's saved board, or a fresh one), spawns pieces and boxes while the board is played,
// finishes decorated themes, times the hints, and writes the board back into the player
// data before every save. Registered in Pool, where every board object finds it.
class LevelController : public SimpleStateMachine<LevelStates::Value>,
                        public KYV::IGroup,
                        public KYV::IBoardSnapshotWriter,
                        public IThemeBoxHost,
                        public IBoardInteraction,
                        public IIngameLevel,
                        public IBoardResultState {
  public:
    using LevelStates = kyv::LevelStates::Value;
    using ThemePtr = std::shared_ptr<LevelDataSO>;

    // Set when the scene is assembled.
    kyv::RemoteContentController* remoteContentController = nullptr;
    std::shared_ptr<CollectionConfig> collectionConfig;
    std::shared_ptr<ISpecialItemMaker> specialItemConfig;
    // Makes the loot boxes (the loot-box feature's); none: saved boxes are only carried.
    std::shared_ptr<ILootBoxMaker> lootBoxMaker;
    std::shared_ptr<PrefabConfig> prefabConfig;
    // The templates that `prefabConfig` names.
    std::shared_ptr<eng::PrefabLibrary> prefabs;
    // Board limits (the game module configuration's).
    int maxVisibleBox = 4;
    int maxVisibleOpenBox = 3;
    // The push a merge gives the objects around it (the game module configuration's); every
    // piece and special item the board makes takes it.
    float pushRadius = 25.0f;
    float pushForceOnMerge = 2.0f;
    // Shows a short notice on the in-game screen (the floating text).
    std::function<void(const std::string&)> showFlyText;

    // The board's pieces, special items, theme boxes and loot boxes, in the order they came.
    // Only the controller changes the lists (building, restoring, spawning, the removals,
    // finishing a theme); everybody else reads them.
    const std::vector<Item*>& Items() const { return itemList; }
    const std::vector<IBoardSpecialItem*>& SpecialItems() const { return specialItemList; }
    const std::vector<IBoardThemeBox*>& ThemeBoxes() const { return themeBoxList; }
    // The loot boxes on the board (at most one).
    const std::vector<IBoardLootBox*>& LootBoxes() const { return lootBoxList; }

    // --- building, restoring and saving the board ---
    void CreateLevel(const std::shared_ptr<LevelData>& levelData);
    bool IsWin() const override { return CurrentState() == LevelStates::Win; }
    void SaveGameState() override;
    void RemoveItem(Item& removeItem);
    void RemoveSpecialItem(IBoardSpecialItem& specialItem);

    LevelDifficulties IngameLevelDifficulty() const override;
    void ResumeGameplay() override { SetState(LevelStates::Gameplay); }
    PlayerSecret& CachePlayerData();
    GamePlayGroup* CacheGamePlayGroup();
    bool IsFullVisibleBox() override;
    // A loot box is on the board (at most one is).
    bool IsFullLootBox() const { return !lootBoxList.empty() || !_keptLootBoxStates.empty(); }
    // A new loot box of the level, or one coming back with its saved state; nullptr without
    // a maker.
    IBoardLootBox* SpawnLootBox(int level, const std::optional<LootBoxStateData>& state);
    void RemoveLootBox(IBoardLootBox& lootBox);
    bool IsFullBomb() override { return _bombs.IsFullBomb(); }
    // The bombs on the board.
    const BoardBombs& bombs() const { return _bombs; }
    bool IsCreatedLevel() const { return _isCreatedLevel; }
    bool IsCreatingLevel() const { return _isCreatingLevel; }
    bool IsPopupLoadingClose() const { return _isPopupLoadingClose; }

    eng::Task<void> IEShowScreenWin();
    bool IsLevelComplete() const { return false; }
    void CheckLevelComplete() {}
    bool IsInResultState() const;
    void DelaySpawn(BaseItem& item);
    void ResetSpawnDelay() { _spawnDelay = -1.0f; }
    void SetSpawnDelay(float seconds) { _spawnDelay = seconds; }
    float GetHighestItemPostion() const;
    void LogDecoratedCollection();

    // --- spawning ---
    eng::Task<Item*> SpawnItem(std::string collectionId, std::string itemId, int itemLevel,
                               bool isFly);
    eng::Task<void> SpawnMultipleItem(std::string themeId, std::vector<int> itemList);
    IBoardSpecialItem* SpawnSpecialItem(const std::string& specialId, bool setSpawnPos);
    void SpawnSpecialItems(const std::vector<std::string>& specialIds);
    void SpawnMultipleSpecialItem(const std::vector<std::string>& specialItemIdList);
    void FlyBaseItem(BaseItem& baseItem, eng::Vec3 spawnPos, std::function<void()> onStart,
                     std::function<void()> onComplete, std::function<void()> onSwap,
                     bool isRandomSide, bool isScale);
    void SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 spawnPos);
    void SpawnFlyItem(std::string collectionId, std::string itemId, int itemLevel,
                      eng::Vec3 spawnPos);

    // --- theme boxes ---
    eng::Task<IBoardThemeBox*> SpawnTheme(ThemePtr themeDataSO,
                                          const CollectionStateData* collectionStateData);
    int NumberOfThemeBoxCanBeSpawn() const;
    void SpawnNewBox() override;
    void OnCompleteThemeBox(IBoardThemeBox& themeBox);
    void CompleteThemeBoxByRecycleBin(IBoardThemeBox& themeBox);
    void RemoveThemeBox(IBoardThemeBox& themeBox);
    // The box of the theme, else the first box; nullptr only on a board without boxes.
    IBoardThemeBox* FindThemeBox(const std::string& themeId) const;
    bool HasThemeBox(const std::string& themeId) const;
    int NumberOfThemeBoxCanClick() override;
    void CheckFreezeAll() override;
    const std::string* GetNewestUnlockedThemeId() const override;
    void PushCollectionMilestoneEvent();
    // The milestone event of a decorated-theme count, or nullptr.
    static const char* MilestoneEventName(int decoratedCount);

    // --- refill helpers ---
    std::vector<int> GetItemsOfTheme(const std::string& themeId) override;
    static int ExtractNumber(const std::string& input);
    void AddBackToTheme(const std::string& themeId, const std::string& itemId,
                        int totalNumber) override;

    // --- hints ---
    int TimeDelayShowHint();
    void OnIngameInteract(bool startNewHint) override;
    IHintHand* hintHand() const { return _hintHand; }
    bool IsHintTimerRunning() const { return _showHintCoroutine.IsRunning(); }

    // --- board operations (debug menu, gift codes, loot box rewards) ---
    void CheatSpawnThemeBox(const std::string& themeId);
    void CheatSpawnThemeBox(int themeNumber);
    void UnlockThemeUntil(int themeNumber);
    void CheatCompleteThemeBox();
    void MergeAllPossible(bool isDebug) override;

    // IThemeBoxHost: what a theme box asks of its board.
    bool CheckIsFull() override;
    void SpawnItem(const std::string& themeId, const std::string& itemId, int level, bool isFly,
                   std::function<void(bool spawned)> onDone) override;
    eng::Task<void> SpawnMultipleItem(const std::string& themeId,
                                      std::vector<std::string> itemIds) override;
    // Drops the box's `bombIndex`-th bomb, with that row of the bomb tables.
    void SpawnBomb(ThemeBox& box, int bombIndex) override;
    void RemoveThemeBox(ThemeBox& box) override;
    void CompleteThemeBoxByRecycleBin(ThemeBox& box) override;
    // The sticker tab of a Done box; until the sticker book is on the board, a stand-in
    // hook (set when the scene is assembled) takes the request.
    void SetupStickerTab(ThemeBox& box) override;
    std::function<void(ThemeBox&)> setupStickerTab;

    // IItemBoardHost.
    void RemoveItem(BaseItem& item) override;
    IThemeBoxTarget* GetThemeBox(const std::string& themeId) override;
    eng::GameObject* TakeEffect(BoardEffect effect, eng::Vec3 position,
                                eng::Transform* parent) override;

    void LocateGroup() override;

  protected:
    void Awake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void InitStateCallbacks() override;

  private:
    // Not owned: each object belongs to the scene and leaves its list before it goes.
    std::vector<Item*> itemList;
    std::vector<IBoardSpecialItem*> specialItemList;
    std::vector<IBoardThemeBox*> themeBoxList;
    std::vector<IBoardLootBox*> lootBoxList;

    // Lets the catalogue ask which themes have a box on this board.
    void BindCatalogue();
    // Hands the bombs their template and the boxes the bomb tables (the bomb module's).
    void BindBombs();
    // Gives a new board object the board's merge push.
    void TakeBoardPush(BaseItem& item) const;
    eng::Task<void> BuildLevel();
    eng::Task<void> InitData();
    eng::Task<void> RestoreBoard();
    eng::Task<void> CompleteThemeRoutine(IBoardThemeBox* themeBox);
    eng::Task<void> ShowHintRoutine();
    eng::Task<void> DelaySpawnRoutine(BaseItem* item, float seconds);
    void ShowHint();
    void ResetBoard();
    void DecorateUpTo(int themeNumber);
    void OnPopupLoadingClose() { _isPopupLoadingClose = true; }
    void OnLevelLose() { SetState(LevelStates::Lose); }
    // The setting's other handler (the game module) may flip it after this one runs: the
    // timer restarts a frame later, so it follows the new setting whatever the order.
    void OnToggleHintSettings();
    eng::Task<void> RestartHintAfterToggle();
    void OnScreenHomeShow() {}

    // Pool access: an instance of the named template, and its return.
    eng::GameObject* TakeFromPool(const std::string& prefabName);
    void ReturnToPool(eng::GameObject& object);
    void PushUnlockCollection(const LevelDataSO& theme);

    std::shared_ptr<LevelData> _currentLevelData;
    eng::CoroutineHandle _showWinScreenRoutine;
    eng::CoroutineHandle _showHintCoroutine;
    bool _isCreatedLevel = false;
    bool _isCreatingLevel = false;
    float _spawnDelay = -1.0f;
    IHintHand* _hintHand = nullptr;
    std::shared_ptr<PlayerSecret> _cachePlayerData;
    GamePlayGroup* _cacheGamePlayGroup = nullptr;
    bool _isPopupLoadingClose = false;
    // The bombs on the board; they answer to this board for effects and removal.
    BoardBombs _bombs{*this, itemList};
    // The bomb tables as the theme boxes read them (the bomb module's).
    BoxBombTable _boxBombTable;
    // Saved board objects this build cannot make (loot boxes and special items without
    // a maker, bombs without their template): written back unchanged so no save drops them.
    std::vector<StickerStateData> _keptSpecialStates;
    std::vector<BombStateData> _keptBombStates;
    std::vector<LootBoxStateData> _keptLootBoxStates;
    // Themes whose box is being spawned (their sticker set loading): they count as boxed.
    std::vector<std::string> _pendingThemes;
};

}  // namespace kyv
