/*
 * Builds the board once, saves it and takes objects off it. CreateLevel starts BuildLevel as a
 * coroutine, which waits for the required themes, the field's walls and the loading popup, then
 * runs InitData (first boxes when none are saved) and RestoreBoard (the saved objects) in that
 * order. SaveGameState does nothing until that build has set _isCreatedLevel, so a half-restored
 * board cannot overwrite the saved one. Saved records that lack a maker or template go to the
 * _kept lists and are added to later snapshots. Removals erase the object from its list before
 * handing it to its maker or the pool.
 */
#include "game/board/level/LevelController.h"

#include <algorithm>
#include <optional>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardPickup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/IHintHand.h"
#include "game/content/RemoteContentController.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/RandomUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {

// --- life cycle ---

void LevelController::Awake() {
    // The special item types are made ready by their maker; then the module-layer wake-up.
    BaseMono::Awake();
    InitStateCallbacks();
    BindCatalogue();
}

// The lambda holds a raw `this` inside a shared catalogue, so RemoveListeners has to clear it
// again. Binding runs from Awake and once more from CreateLevel, which covers a catalogue that was
// assigned in between.
void LevelController::BindCatalogue() {
    if (collectionConfig) {
        collectionConfig->SetHasThemeBox(
            [this](const LevelDataSO& theme) { return HasThemeBox(theme.id); });
    }
}

void LevelController::InitStateCallbacks() {
    // Once the machine reports itself initialized, a further call registers nothing.
    if (IsInitialized()) {
        return;
    }
    SimpleStateMachine::InitStateCallbacks();
    // Entering None cancels a win screen that is still pending; the handle is reset whether or not
    // it was running.
    RegisterEnterCallback(LevelStates::None, [this] {
        if (_showWinScreenRoutine.IsRunning()) {
            StopCoroutine(_showWinScreenRoutine);
        }
        _showWinScreenRoutine = {};
    });
    RegisterEnterCallback(LevelStates::Quit, [] {});
}

void LevelController::AddListeners() {
    using UI = EventList::UI;
    using GamePlay = EventList::GamePlay;
    EventDispatcher::RegisterListener(
        this, UI::ON_POPUP_LOADING_CLOSE,
        EventDispatcher::Callback(this, &LevelController::OnPopupLoadingClose));
    EventDispatcher::RegisterListener(
        this, GamePlay::LEVEL_LOSE, EventDispatcher::Callback(this, &LevelController::OnLevelLose));
    EventDispatcher::RegisterListener(
        this, GamePlay::TOGGLE_HINT_SETTINGS,
        EventDispatcher::Callback(this, &LevelController::OnToggleHintSettings));
    EventDispatcher::RegisterListener(
        this, UI::ON_SCREEN_HOME_SHOW,
        EventDispatcher::Callback(this, &LevelController::OnScreenHomeShow));
}

void LevelController::RemoveListeners() {
    EventDispatcher::RemoveListenersOf(this);
    if (collectionConfig) {
        // The catalogue is shared and may outlive this controller; with the callback cleared it
        // can no longer call into it.
        collectionConfig->SetHasThemeBox(nullptr);
    }
}

void LevelController::LocateGroup() {
    Pool::Set(this);
}

// --- properties ---

LevelDifficulties LevelController::IngameLevelDifficulty() const {
    // Normal is the answer before CreateLevel, and also when CreateLevel was given null level
    // data.
    return _currentLevelData ? _currentLevelData->difficulty : LevelDifficulties::Normal;
}

// The first call keeps the shared pointer and later calls return that same record without asking
// PlayerData() again. The pointer is dereferenced unchecked, so player data must be available
// before the first call.
PlayerSecret& LevelController::CachePlayerData() {
    if (!_cachePlayerData) {
        _cachePlayerData = PlayerData();
    }
    return *_cachePlayerData;
}

// A null result is not remembered: each call asks again until a field exists, which is what lets
// BuildLevel poll this method while it waits.
GamePlayGroup* LevelController::CacheGamePlayGroup() {
    if (_cacheGamePlayGroup == nullptr) {
        _cacheGamePlayGroup = GamePlay();
    }
    return _cacheGamePlayGroup;
}

bool LevelController::IsFullVisibleBox() {
    return static_cast<int>(themeBoxList.size()) == maxVisibleBox;
}

bool LevelController::IsInResultState() const {
    return CurrentState() == LevelStates::Win || CurrentState() == LevelStates::Lose;
}

// --- the build ---

void LevelController::CreateLevel(const std::shared_ptr<LevelData>& levelData) {
    _currentLevelData = levelData;
    BindCatalogue();
    // The event and the Gameplay state below do not wait for the build. A listener that needs the
    // restored pieces must check IsCreatedLevel() instead. A repeated call replaces the level data
    // and raises the event again, but its build returns at once.
    StartCoroutine(BuildLevel());
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::ON_LEVEL_CREATED);
    SetState(LevelStates::Gameplay);
}

eng::Task<void> LevelController::BuildLevel() {
    eng::Log::Error("CreateLevel");
    // Two flags are needed: _isCreatingLevel covers the time spent in the waits below,
    // _isCreatedLevel the time after them. The first is set before any co_await, so a second build
    // started during the waits leaves here.
    if (_isCreatedLevel || _isCreatingLevel) {
        co_return;
    }
    _isCreatingLevel = true;
    if (remoteContentController != nullptr) {
        remoteContentController->InitialLoad();
    }
    // Without a remote content controller there is nothing to fetch and this condition holds at
    // once.
    co_await eng::WaitUntil([this] {
        return remoteContentController == nullptr ||
               remoteContentController->IsFetchRequiredTheme();
    });
    co_await eng::WaitUntil([this] {
        GamePlayGroup* field = CacheGamePlayGroup();
        return field != nullptr && field->isDoneSetupWall;
    });
    // The popup event sets a flag instead of waking this routine, so a popup that closed during
    // the earlier waits lets the build go straight on.
    co_await eng::WaitUntil([this] { return _isPopupLoadingClose; });
    // InitData has to come first: it reads the saved box list to tell a board without boxes from
    // one that RestoreBoard will bring back.
    co_await InitData();
    co_await RestoreBoard();
    // From here on SaveGameState writes. Setting this before RestoreBoard ends would let a save
    // replace records that are still waiting to be spawned.
    _isCreatedLevel = true;
    _isCreatingLevel = false;
    // This pause comes before the hint timer's own delay. With a delay of 3 s, and no touch in
    // between, the first hint appears about 6 s after the build; with a delay of 10 s, about 13 s.
    co_await eng::WaitForSeconds(3.0);
    OnIngameInteract(true);
}

// Brings back boxes, then pieces and special items, then loot boxes, then bombs, with 0.1 s after
// each object. Three boxes and twenty pieces therefore take at least 2.3 s of waiting, and the
// board is already playable for the last 2 s of it.
eng::Task<void> LevelController::RestoreBoard() {
    GameStateData& state = CachePlayerData().gameStateData;
    // Copies: a spawn may change the record (the recent themes) while the restore waits.
    const std::vector<CollectionStateData> boxes =
        state.collectionStateList ? *state.collectionStateList : std::vector<CollectionStateData>{};
    // Saved themes that the remote controller reports as unknown are passed over before the
    // catalogue is asked for their data. Without that controller the list stays empty and every
    // saved box is tried.
    std::vector<std::string> unknown;
    if (remoteContentController != nullptr) {
        unknown = remoteContentController->UnknownSavedThemes();
    }
    for (const CollectionStateData& box : boxes) {
        if (std::find(unknown.begin(), unknown.end(), box.id) != unknown.end()) {
            continue;
        }
        // The pointer to `box` stays valid across the await because it points into the local copy,
        // which lives in this coroutine's frame.
        IBoardThemeBox* restored =
            co_await SpawnTheme(collectionConfig->GetThemeData(box.id), &box);
        if (restored == nullptr) {
            eng::Log::ErrorF("Restore: the box of theme {} could not be made", box.id);
        }
        co_await eng::WaitForSeconds(0.1);
    }
    // Every box is on the board (restored, or the fresh board's first): taps reach it while
    // the saved pieces keep arriving.
    eng::Log::InfoF("The board answers taps: {} boxes, {} saved pieces to come",
                    themeBoxList.size(), state.stickerStateList.size());

    // The shuffle reorders the record itself and the copy is taken afterwards, so pieces and
    // special items arrive mixed, in random order.
    RandomUtils::Shuffle(state.stickerStateList);
    const std::vector<StickerStateData> stickers = state.stickerStateList;
    for (const StickerStateData& sticker : stickers) {
        // Special items are saved in the same list as the stickers; this test tells the two apart.
        if (sticker.IsSpecialItem()) {
            if (SpawnSpecialItem(sticker.specialItem, true) == nullptr) {
                // Kept as saved, so that the next save does not lose it.
                _keptSpecialStates.push_back(sticker);
            }
        } else {
            // One piece that cannot be made is logged and skipped: the rest of the board
            // still comes back, and the board is built and saved afterwards.
            try {
                Item* item = co_await SpawnItem(sticker.collectionId, sticker.itemId,
                                                sticker.itemLevel, false);
                if (item == nullptr) {
                    eng::Log::ErrorF("Restore: the piece {} could not be made", sticker.itemId);
                }
            } catch (const std::exception& error) {
                eng::Log::ErrorF("Restore: the piece {} failed: {}", sticker.itemId, error.what());
            }
        }
        // This wait stands outside the try block, so a piece that failed takes its 0.1 s slot like
        // the others.
        co_await eng::WaitForSeconds(0.1);
    }
    // The loot boxes come back in the state they were saved in (a popped bubble stays
    // popped); without a maker they are kept as saved. Then the bombs, each waiting for the
    // next merge and coming in 0.1 s after the one before, as every board object does.
    // Without the bomb template none can be made: the saved bombs are kept as they are, so
    // that the next save does not lose them.
    const std::vector<LootBoxStateData> lootBoxes = state.lootBoxStateList;
    for (const LootBoxStateData& lootBox : lootBoxes) {
        if (SpawnLootBox(lootBox.level, lootBox) == nullptr) {
            _keptLootBoxStates.push_back(lootBox);
        }
        co_await eng::WaitForSeconds(0.1);
    }
    // This must run before the check below, because it is what hands the bombs their template.
    BindBombs();
    const std::vector<BombStateData> bombs = state.bombStateList;
    if (_bombs.bombPrefab == nullptr) {
        _keptBombStates = bombs;
    } else {
        for (const BombStateData& bomb : bombs) {
            _bombs.SpawnBomb(gameObject().scene(), bomb.bombIndex, std::nullopt, bomb);
            co_await eng::WaitForSeconds(0.1);
        }
    }
}

// Sets two starting values that older records may lack, then picks one of three cases. A list with
// boxes is left to RestoreBoard. A list that exists but is empty gets boxes for the available
// themes. No list at all means no board was recorded yet, and the count of decorated themes
// decides between a set of boxes and the very first one.
eng::Task<void> LevelController::InitData() {
    PlayerSecret& player = CachePlayerData();
    GameStateData& state = player.gameStateData;
    // The index is derived from both the decorated themes and the boxes on the saved board, since
    // a theme in play is not decorated yet. The flag makes later builds skip this scan.
    if (!player.initHighestCollectionIndex) {
        for (const auto& [id, collectionState] : player.collectionStateDict) {
            if (collectionState == CollectionState::Decorated) {
                ThemePtr theme = collectionConfig->GetThemeData(id);
                player.SetHighestThemeIndex(collectionConfig->GetThemeIndex(theme.get()));
            }
        }
        if (state.collectionStateList) {
            for (const CollectionStateData& box : *state.collectionStateList) {
                ThemePtr theme = collectionConfig->GetThemeData(box.id);
                player.SetHighestThemeIndex(collectionConfig->GetThemeIndex(theme.get()));
            }
        }
        player.initHighestCollectionIndex = true;
    }
    // The number of saved boxes is the starting value: three boxes give 3. Without a saved list
    // nothing is set, but the flag still goes up, so the step is not repeated.
    if (!player.initHighestSpawnIndex) {
        if (state.collectionStateList) {
            player.SetHighestSpawnIndex(static_cast<int>(state.collectionStateList->size()));
        }
        player.initHighestSpawnIndex = true;
    }
    if (state.collectionStateList && !state.collectionStateList->empty()) {
        co_return;
    }
    if (state.collectionStateList) {
        std::vector<ThemePtr> themes = collectionConfig->GetAvailableThemeList();
        const auto room = static_cast<std::size_t>(NumberOfThemeBoxCanBeSpawn());
        // The list is cut to the free places, keeping the catalogue's order: with five themes
        // available and room for two, the first two get boxes.
        if (themes.size() > room) {
            themes.resize(room);
        }
        if (themes.empty()) {
            SpawnNewBox();
        }
        for (const ThemePtr& theme : themes) {
            co_await SpawnTheme(theme, nullptr);
        }
        co_return;
    }
    // From now on the list exists even while it is empty, so a later build that reads this record
    // takes one of the branches above.
    state.collectionStateList.emplace();
    if (player.decoratedCollectionCount != 0) {
        std::vector<ThemePtr> themes = collectionConfig->GetAvailableThemeList();
        const auto room = static_cast<std::size_t>(NumberOfThemeBoxCanBeSpawn());
        if (themes.size() > room) {
            themes.resize(room);
        }
        for (const ThemePtr& theme : themes) {
            co_await SpawnTheme(theme, nullptr);
            co_await eng::WaitForSeconds(0.1);
        }
        // Both conditions count: a box already on the board means the player has something to
        // play, and no extra one is requested.
        if (themes.empty() && themeBoxList.empty()) {
            // Every theme decorated or unavailable: one box by the next-collection rule, so
            // the player never faces an empty board.
            SpawnNewBox();
        }
        co_return;
    }
    // A player with no decorated theme gets the first theme only. Its opening pieces and the
    // unlock event depend on the box having been made; an empty catalogue or a failed spawn leaves
    // this step without either. A non-null box also implies a non-null `first`, which the
    // dereference below relies on.
    ThemePtr first = collectionConfig->FirstTheme();
    IBoardThemeBox* box = first ? co_await SpawnTheme(first, nullptr) : nullptr;
    if (box != nullptr) {
        co_await eng::WaitForSeconds(0.1);
        co_await box->SpawnFirstTen();
        PushUnlockCollection(*first);
    }
}

// --- the save ---

void LevelController::SaveGameState() {
    if (!_isCreatedLevel) {
        return;
    }
    eng::Log::Error("SaveGameState");
    // A finished sticker still on its way is delivered now: the box counts it and the
    // snapshot holds no piece for it.
    const std::vector<Item*> items = itemList;
    // The loop walks the copy because a delivered piece may leave itemList while its flight is
    // being completed.
    for (Item* item : items) {
        if (item->IsFlyingToBox()) {
            item->CompleteFlight();
        }
    }
    PlayerSecret& player = CachePlayerData();
    // A bomb that is defusing or has exploded is leaving the board and is not written.
    player.SaveGameState(themeBoxList, itemList, specialItemList, lootBoxList,
                         _bombs.BombsToSave());
    // The snapshot above is made from the live objects, which do not include the kept records, so
    // they are added after it.
    for (const StickerStateData& kept : _keptSpecialStates) {
        player.gameStateData.stickerStateList.push_back(kept);
    }
    for (const LootBoxStateData& kept : _keptLootBoxStates) {
        player.gameStateData.lootBoxStateList.push_back(kept);
    }
    for (const BombStateData& kept : _keptBombStates) {
        player.gameStateData.bombStateList.push_back(kept);
    }
}

// --- removal and the pool ---

void LevelController::RemoveItem(Item& removeItem) {
    auto it = std::find(itemList.begin(), itemList.end(), &removeItem);
    if (it != itemList.end()) {
        itemList.erase(it);
    }
    // The object goes back even if it was not in the list. Erasing first matters because the list
    // holds plain pointers and a pooled object must not be reached through it.
    ReturnToPool(removeItem.gameObject());
}

// Sends an object of unknown kind to the right removal: pieces by their type, special items by
// comparing the address of their Item(). An object that is neither goes straight back to the pool.
void LevelController::RemoveItem(BaseItem& item) {
    if (auto* piece = dynamic_cast<Item*>(&item)) {
        RemoveItem(*piece);
        return;
    }
    for (IBoardSpecialItem* special : specialItemList) {
        if (&special->Item() == &item) {
            RemoveSpecialItem(*special);
            // Returning at once is required, since RemoveSpecialItem has just erased from the list
            // this loop is walking.
            return;
        }
    }
    ReturnToPool(item.gameObject());
}

void LevelController::RemoveSpecialItem(IBoardSpecialItem& specialItem) {
    auto it = std::find(specialItemList.begin(), specialItemList.end(), &specialItem);
    if (it != specialItemList.end()) {
        specialItemList.erase(it);
    }
    if (specialItemConfig) {
        specialItemConfig->Return(specialItem);
    } else {
        ReturnToPool(specialItem.Item().gameObject());
    }
}

void LevelController::RemoveLootBox(IBoardLootBox& lootBox) {
    auto it = std::find(lootBoxList.begin(), lootBoxList.end(), &lootBox);
    // Unlike the removals above, a loot box that is not on the list is ignored, so a second call
    // cannot return it to the maker twice.
    if (it == lootBoxList.end()) {
        return;
    }
    lootBoxList.erase(it);
    if (lootBoxMaker) {
        lootBoxMaker->Return(lootBox);
    }
}

// Gives nullptr without a prefab library or when the name is not in it, so callers have to check.
// Without pools it creates a new instance, and ReturnToPool mirrors that by destroying instead of
// despawning.
eng::GameObject* LevelController::TakeFromPool(const std::string& prefabName) {
    const eng::Prefab* prefab = prefabs ? prefabs->Find(prefabName) : nullptr;
    if (prefab == nullptr) {
        return nullptr;
    }
    if (::Pools* pools = Pools()) {
        return &pools->Spawn(*prefab);
    }
    return &eng::Instantiate(gameObject().scene(), *prefab);
}

void LevelController::ReturnToPool(eng::GameObject& object) {
    if (::Pools* pools = Pools()) {
        pools->DeSpawn(object, false);
        return;
    }
    object.SetActive(false);
    gameObject().scene().Destroy(object);
}

eng::GameObject* LevelController::TakeEffect(BoardEffect effect, eng::Vec3 position,
                                             eng::Transform* parent) {
    if (!prefabConfig) {
        return nullptr;
    }
    const std::string* name = nullptr;
    switch (effect) {
        case BoardEffect::MergeItem:
            name = &prefabConfig->mergeItemParticle;
            break;
        case BoardEffect::MergeFull:
            name = &prefabConfig->mergeFullParticle;
            break;
        case BoardEffect::Merge:
            name = &prefabConfig->mergeParticle;
            break;
        case BoardEffect::Smoke:
            name = &prefabConfig->smokeParticle;
            break;
        case BoardEffect::Burn:
            name = &prefabConfig->burnParticle;
            break;
        case BoardEffect::BubbleBurst:
            name = &prefabConfig->bubbleExplode;
            break;
        case BoardEffect::OpenLootBox:
            // The loot box effect is optional in the configuration; an empty name falls back to
            // the full-merge effect.
            name = prefabConfig->openLootboxParticle.empty() ? &prefabConfig->mergeFullParticle
                                                             : &prefabConfig->openLootboxParticle;
            break;
    }
    eng::GameObject* object = TakeFromPool(*name);
    if (object != nullptr) {
        if (parent != nullptr) {
            object->transform().SetParent(parent);
        }
        // Set after the parent, so the final position does not depend on what SetParent does to
        // it.
        object->transform().SetPosition(position);
    }
    return object;
}

// --- routines no flow calls ---

eng::Task<void> LevelController::IEShowScreenWin() {
    // The state changes one frame before LEVEL_WIN is raised, so IsWin() is already true when the
    // listeners run.
    SetState(LevelStates::Win);
    co_await eng::NextFrame();
    // Cleared before the event: a listener that switches to None would otherwise stop the routine
    // held here while it is still raising the event.
    _showWinScreenRoutine = {};
    KYV::EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
}

void LevelController::DelaySpawn(BaseItem& item) {
    // Only a positive delay hides the item. The default of -1, which ResetSpawnDelay restores, and
    // a delay of 0 both push it at once.
    if (_spawnDelay > 0.0f) {
        item.gameObject().SetActive(false);
        StartCoroutine(DelaySpawnRoutine(&item, _spawnDelay));
        return;
    }
    item.AddForce(-10);
}

eng::Task<void> LevelController::DelaySpawnRoutine(BaseItem* item, float seconds) {
    // The item may be destroyed during the wait; the weak reference is taken before it and checked
    // before the raw pointer is used.
    const eng::WeakRef<eng::Component> alive(item);
    // The delay is cut down to whole milliseconds: 1.2345 s becomes 1234 ms, and anything under 1
    // ms becomes 0.
    co_await eng::WaitForSeconds(static_cast<double>(static_cast<int>(seconds * 1000.0f)) / 1000.0);
    if (alive.Get() != nullptr) {
        item->gameObject().SetActive(true);
        item->AddForce(-10);
    }
}

float LevelController::GetHighestItemPostion() const {
    // Starting from 0 makes 0 the lowest possible answer, for an empty board and for one whose
    // objects all lie below it. Pieces count only inside the field, while boxes and special items
    // count wherever they are; loot boxes and bombs are left out.
    float highest = 0.0f;
    for (const Item* item : itemList) {
        if (item->IsInGameplayField()) {
            highest = std::max(highest, item->transform().position().y);
        }
    }
    for (IBoardThemeBox* box : themeBoxList) {
        highest = std::max(highest, box->BoxPosition().y);
    }
    for (IBoardSpecialItem* special : specialItemList) {
        highest = std::max(highest, special->Item().transform().position().y);
    }
    return highest;
}

void LevelController::LogDecoratedCollection() {
    eng::Log::Error(std::to_string(CachePlayerData().GetDecoratedCollectionCount()));
}

void LevelController::PushUnlockCollection(const LevelDataSO& theme) {
    KYV::PushAnalyticEvent(KYV::TrackingEvent::UnlockCollection(theme.order, theme.id));
}

}  // namespace kyv
