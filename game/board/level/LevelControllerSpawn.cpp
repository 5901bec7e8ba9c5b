/*
 * Puts pieces, special items, loot boxes, theme boxes and bombs on the board, and takes finished
 * themes off it. Pieces and theme boxes are made in coroutines, because a theme's sticker set may
 * need several frames to load. What is made goes into the controller's lists, which the later
 * lookups and counts walk. A theme still loading waits in _pendingThemes, so limit and duplicate
 * checks see it before its box exists. Finishing a theme removes its box, lets the locked boxes
 * recheck themselves, fills the free room with new themes one by one and raises COMPLETE_THEME
 * last.
 */
#include <algorithm>
#include <cmath>
#include <regex>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/field/BoardPhysicsConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/BoardThemeBox.h"
#include "game/board/level/IBoardPickup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/IThemeFinishServices.h"
#include "game/board/level/LevelController.h"
#include "game/board/polygons/ItemPolygonCache.h"
#include "game/content/RemoteContentController.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ads/IAdvertisementHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

// The theme's sticker set, once loaded; nullptr when its content failed to load.
eng::Task<std::shared_ptr<MergeDataSO>> LoadMergeData(LevelDataSO& theme) {
    // The theme comes in by reference, so the caller has to keep it alive across the wait; both
    // callers hold a ThemePtr in their own coroutine. A handle that is already done costs no
    // frame.
    eng::AsyncOperationHandle<MergeDataSO> handle = theme.GetMergeDataAsync();
    while (!handle.IsDone()) {
        co_await eng::NextFrame();
    }
    co_return handle.Result();
}

struct Milestone {
    int count;
    const char* eventName;
};

// Matched by exact count, in steps of 50 up to 600 and of 100 from there to 800.
constexpr Milestone kMilestones[] = {
    {200, "completed_collection_200_times"}, {250, "completed_collection_250_times"},
    {300, "completed_collection_300_times"}, {350, "completed_collection_350_times"},
    {400, "completed_collection_400_times"}, {450, "completed_collection_450_times"},
    {500, "completed_collection_500_times"}, {550, "completed_collection_550_times"},
    {600, "completed_collection_600_times"}, {700, "completed_collection_700_times"},
    {800, "completed_collection_800_times"},
};

IThemeFinishServices* FinishServices(eng::Scene& scene) {
    return scene.FindObjectOfType<IThemeFinishServices>(true);
}

}  // namespace

// --- pieces ---

eng::Task<Item*> LevelController::SpawnItem(std::string collectionId, std::string itemId,
                                            int itemLevel, bool isFly) {
    // The ids are taken by value because they are used again after the load, when the caller's
    // strings may be gone. An unknown theme, a failed load or a missing template ends in nullptr,
    // with nothing added to itemList.
    ThemePtr theme = collectionConfig ? collectionConfig->GetThemeData(collectionId) : nullptr;
    if (!theme) {
        co_return nullptr;
    }
    std::shared_ptr<MergeDataSO> mergeData = co_await LoadMergeData(*theme);
    if (!mergeData) {
        co_return nullptr;
    }
    std::shared_ptr<ItemDataSO> itemData = mergeData->SaveGetItemData(itemId);
    eng::GameObject* object = prefabConfig ? TakeFromPool(prefabConfig->itemPrefab) : nullptr;
    Item* item = object != nullptr ? object->GetComponent<Item>() : nullptr;
    if (item == nullptr) {
        eng::Log::Error("SpawnItem: no item template");
        co_return nullptr;
    }
    // Set on each spawn, so the scale a pooled object still carries from earlier use is replaced
    // by the one of this theme.
    object->transform().SetLocalScale({mergeData->scale, mergeData->scale, mergeData->scale});
    // Without a field the piece keeps the physics values it came with.
    if (GamePlayGroup* field = CacheGamePlayGroup()) {
        if (item->rb2D != nullptr) {
            field->physics().ApplyToBody(*item->rb2D);
        }
        if (item->col2D != nullptr) {
            field->physics().ApplyToCollider(*item->col2D);
        }
    }
    item->SetBoardHost(this);
    TakeBoardPush(*item);
    // The piece joins itemList only after Setup, so loops over the list, which ask for its theme
    // and id, meet it with its data in place.
    item->Setup(itemData, collectionId, itemLevel, isFly);
    itemList.push_back(item);
    co_return item;
}

// Copies the values as they are at spawn; changing them on the controller afterwards does not
// reach pieces already made.
void LevelController::TakeBoardPush(BaseItem& item) const {
    item.pushRadius = pushRadius;
    item.pushForceOnMerge = pushForceOnMerge;
}

eng::Task<void> LevelController::SpawnMultipleItem(std::string themeId, std::vector<int> items) {
    // Ids are built as theme, underscore, number: theme "cats" and 7 give "cats_7", the form
    // GetItemsOfTheme takes apart again. Each piece is awaited before the next starts, which keeps
    // the order, and a failed one does not stop the rest.
    for (int number : items) {
        co_await SpawnItem(themeId, themeId + "_" + std::to_string(number), 0, false);
        co_await eng::WaitForSeconds(0.1);
    }
}

// Only an item that was really made gets the host and push values and enters the list; otherwise
// the caller receives nullptr. SpawnFlySpecialItem passes false for setSpawnPos, since FlyBaseItem
// places the item itself.
IBoardSpecialItem* LevelController::SpawnSpecialItem(const std::string& specialId,
                                                     bool setSpawnPos) {
    if (!specialItemConfig) {
        return nullptr;
    }
    IBoardSpecialItem* special = specialItemConfig->Make(specialId, setSpawnPos);
    if (special != nullptr) {
        special->Item().SetBoardHost(this);
        TakeBoardPush(special->Item());
        specialItemList.push_back(special);
    }
    return special;
}

// Follows the same pattern as SpawnSpecialItem: a missing maker or a failed Make gives nullptr and
// leaves lootBoxList untouched.
IBoardLootBox* LevelController::SpawnLootBox(int level,
                                             const std::optional<LootBoxStateData>& state) {
    if (!lootBoxMaker) {
        return nullptr;
    }
    IBoardLootBox* lootBox = lootBoxMaker->Make(level, state);
    if (lootBox != nullptr) {
        lootBox->Item().SetBoardHost(this);
        TakeBoardPush(lootBox->Item());
        lootBoxList.push_back(lootBox);
    }
    return lootBox;
}

void LevelController::SpawnSpecialItems(const std::vector<std::string>& specialIds) {
    for (const std::string& id : specialIds) {
        SpawnSpecialItem(id, true);
    }
}

void LevelController::SpawnMultipleSpecialItem(const std::vector<std::string>& specialItemIdList) {
    SpawnSpecialItems(specialItemIdList);
}

// Flies a piece along a bent path from spawnPos to the field's drop point. Physics is off during
// the flight, so the tween alone moves the piece, and comes back on landing. onStart runs before
// this method returns, onSwap after a third of the flight, onComplete at landing.
void LevelController::FlyBaseItem(BaseItem& baseItem, eng::Vec3 spawnPos,
                                  std::function<void()> onStart, std::function<void()> onComplete,
                                  std::function<void()> onSwap, bool isRandomSide, bool isScale) {
    eng::Transform& trans = baseItem.transform();
    trans.SetPosition(spawnPos);
    baseItem.TogglePhysic(false);
    baseItem.SetVisualOrder(true);
    if (onStart) {
        onStart();
    }
    GamePlayGroup* field = CacheGamePlayGroup();
    // Without a field the flight ends at the origin.
    const eng::Vec3 target{field != nullptr ? field->GetFlyPosX() : 0.0f,
                           field != nullptr ? field->SpawnPosY() : 0.0f, 0.0f};
    // How far along the straight line the bend sits: 20 to 30 percent of the way.
    const float r = eng::Random::Range(0.2f, 0.3f);
    const eng::Vec3 d{target.x - spawnPos.x, target.y - spawnPos.y, target.z - spawnPos.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Start and target at nearly the same point would divide by zero; a zero direction leaves the
    // path without a sideways bend.
    const eng::Vec2 u = length > 0.00001f ? eng::Vec2{d.x / length, d.y / length} : eng::Vec2{};
    const float s = eng::Random::Range(0.1f, 0.2f);
    float side = spawnPos.x > 0.0f ? 1.0f : -1.0f;
    if (isRandomSide) {
        side = eng::Random::Value() < 0.5f ? -1.0f : 1.0f;
    }
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float offset = dist * s * side;
    // The bend is pushed out at a right angle to the flight direction, by 10 to 20 percent of the
    // distance. From (0,0) to (0,8) with r 0.25, s 0.15 and side -1, the offset is -1.2 and the
    // middle point is (1.2, 2).
    const eng::Vec3 middle{spawnPos.x + d.x * r - u.y * offset, spawnPos.y + d.y * r + u.x * offset,
                           spawnPos.z + d.z * r};
    // An eighth of a second per unit of distance, within limits: 10 units take 1.25 s, anything
    // below 6.4 units takes 0.8 s and anything above 17.6 takes 2.2 s.
    const float duration = std::clamp(dist * 0.125f, 0.8f, 2.2f);
    // The piece can be destroyed in mid-flight. The callbacks test this weak reference before they
    // touch the piece, and do nothing when it is gone.
    const eng::WeakRef<eng::Component> alive(&baseItem);
    eng::PathTo(trans, {middle, target}, duration)
        .SetEase(eng::Ease::OutQuad)
        .SetTarget(trans)
        .OnComplete([alive, &baseItem, onComplete] {
            if (alive.Get() == nullptr) {
                return;
            }
            baseItem.TogglePhysic(true);
            baseItem.SetVisualOrder(false);
            baseItem.AddForce(-5);
            if (onComplete) {
                onComplete();
            }
        });
    // Two yoyo loops grow the piece to one and a half times its size and bring it back to the
    // scale it had. With r 0.25 and a duration of 1.2 s, each way takes 0.2 s.
    if (isScale) {
        const eng::Vec3 scale = trans.localScale();
        eng::ScaleTo(trans, {scale.x * 1.5f, scale.y * 1.5f, scale.z * 1.5f}, r * duration / 1.5f)
            .SetEase(eng::Ease::OutQuad)
            .SetLoops(2, eng::LoopType::Yoyo)
            .SetTarget(trans);
    }
    if (onSwap) {
        // The lambda captures nothing and gets its values as arguments, which are copied into the
        // coroutine. Captures would live in the temporary lambda, which is gone by the time the
        // wait ends.
        StartCoroutine([](std::function<void()> swap, eng::WeakRef<eng::Component> owner,
                          float wait) -> eng::Task<void> {
            co_await eng::WaitForSecondsRealtime(wait);
            if (owner.Get() != nullptr) {
                swap();
            }
        }(std::move(onSwap), alive, duration / 3.0f));
    }
}

void LevelController::SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 spawnPos) {
    // The position is left to the flight. If the item is destroyed before it lands, the callback
    // that hides the trail is not run.
    IBoardSpecialItem* special = SpawnSpecialItem(specialId, false);
    if (special == nullptr) {
        return;
    }
    // A normal item shows its trail while it flies in.
    FlyBaseItem(
        special->Item(), spawnPos, [special] { special->ShowFlightTrail(true); },
        [special] { special->ShowFlightTrail(false); }, nullptr, true, true);
}

void LevelController::SpawnFlyItem(std::string collectionId, std::string itemId, int itemLevel,
                                   eng::Vec3 spawnPos) {
    // The flight begins only once SpawnItem has finished loading. The piece is set up with isFly
    // true and SwapToItem is called a third of the way in; a failed spawn flies nothing.
    StartCoroutine([](LevelController* self, std::string theme, std::string id, int level,
                      eng::Vec3 at) -> eng::Task<void> {
        Item* item = co_await self->SpawnItem(theme, id, level, true);
        if (item != nullptr) {
            self->FlyBaseItem(
                *item, at, nullptr, nullptr, [item] { item->SwapToItem(); }, false, false);
        }
    }(this, std::move(collectionId), std::move(itemId), itemLevel, spawnPos));
}

// --- theme boxes ---

eng::Task<IBoardThemeBox*> LevelController::SpawnTheme(
    ThemePtr themeDataSO, const CollectionStateData* collectionStateData) {
    if (!themeDataSO) {
        co_return nullptr;
    }
    // The theme and its place on the board are taken before the sticker set loads, so that
    // spawns running side by side never give one theme two boxes nor pass the box limit.
    const std::string themeId = themeDataSO->id;
    // Boxes on the board and themes still loading both count here, and a saved state does not lift
    // this check.
    if (HasThemeBox(themeId)) {
        eng::Log::ErrorF("SpawnTheme: theme {} has a box already", themeId);
        co_return nullptr;
    }
    // Loading themes take up places too: with a limit of 5, three boxes and two pending themes
    // leave no room. A theme that comes with saved state is let in past the limit.
    if (static_cast<int>(themeBoxList.size() + _pendingThemes.size()) >= maxVisibleBox &&
        collectionStateData == nullptr) {
        eng::Log::ErrorF("SpawnTheme: no room for theme {}", themeId);
        co_return nullptr;
    }
    _pendingThemes.push_back(themeId);
    // Copied before the load, because the caller's state may no longer exist when the coroutine
    // resumes.
    std::optional<CollectionStateData> state;
    if (collectionStateData != nullptr) {
        state = *collectionStateData;
    }
    std::shared_ptr<MergeDataSO> mergeData;
    // The failure is kept as text so that the theme leaves _pendingThemes on both paths. An
    // exception with an empty message still ends at the null check on mergeData.
    std::string error;
    try {
        mergeData = co_await LoadMergeData(*themeDataSO);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Nothing below waits, so no other coroutine on this thread can run between this removal and
    // the entry in themeBoxList and find the theme in neither.
    _pendingThemes.erase(std::find(_pendingThemes.begin(), _pendingThemes.end(), themeId));
    if (!error.empty()) {
        eng::Log::ErrorF("SpawnTheme Exception: {0}", error);
        co_return nullptr;
    }
    if (!mergeData) {
        co_return nullptr;
    }
    IBoardThemeBox* box = nullptr;
    try {
        const int index = collectionConfig->GetThemeIndex(themeDataSO.get());
        PlayerSecret& player = CachePlayerData();
        player.SetHighestThemeIndex(index);
        player.AddRecentTheme(themeId);
        eng::GameObject* object =
            prefabConfig ? TakeFromPool(prefabConfig->themeBoxPrefab) : nullptr;
        box = object != nullptr ? object->GetComponent<IBoardThemeBox>() : nullptr;
        if (box == nullptr) {
            throw std::runtime_error("no theme box template");
        }
        if (auto* link = dynamic_cast<BoardThemeBox*>(box)) {
            link->host = this;
        }
        BindBombs();
        if (auto* themeBox = object->GetComponent<ThemeBox>()) {
            // The box gets a pointer to the controller's own table, so a later BindBombs also
            // changes what this box reads. Without tables it gets nullptr.
            themeBox->bombModuleConfig = _boxBombTable.tables ? &_boxBombTable : nullptr;
        }
        themeBoxList.push_back(box);
        // Runs last of the box's preparations, with the host, bomb table and list entry already in
        // place.
        if (!box->SetupBox(index, themeDataSO, mergeData, state ? &*state : nullptr)) {
            throw std::runtime_error("the box of theme " + themeId + " could not be set up");
        }
        ItemPolygonCache::AddTheme(themeId);
    } catch (const std::exception& e) {
        eng::Log::ErrorF("SpawnTheme Exception: {0}", e.what());
        // A box that could not be set up does not stay on the board.
        if (box != nullptr) {
            RemoveThemeBox(*box);
        }
        co_return nullptr;
    }
    co_return box;
}

// Locked boxes take no room here, while loading themes count as open ones. With a maximum of 3,
// one open box, one locked box and one pending theme leave 1. The result is never negative, which
// CompleteThemeRoutine needs for its cast to an unsigned size.
int LevelController::NumberOfThemeBoxCanBeSpawn() const {
    int open = 0;
    for (IBoardThemeBox* box : themeBoxList) {
        open += box->IsLock() ? 0 : 1;
    }
    return std::max(0, maxVisibleOpenBox - open - static_cast<int>(_pendingThemes.size()));
}

// Measures against maxVisibleBox, so locked boxes count as well. The test is made here first
// because SpawnTheme would log an error for a full board, whereas this method just returns.
void LevelController::SpawnNewBox() {
    if (static_cast<int>(themeBoxList.size() + _pendingThemes.size()) >= maxVisibleBox) {
        return;
    }
    ThemePtr theme = collectionConfig ? collectionConfig->GetNextCollection() : nullptr;
    if (!theme) {
        return;
    }
    StartCoroutine([](LevelController* self, ThemePtr next) -> eng::Task<void> {
        co_await self->SpawnTheme(next, nullptr);
    }(this, theme));
}

void LevelController::OnCompleteThemeBox(IBoardThemeBox& themeBox) {
    StartCoroutine(CompleteThemeRoutine(&themeBox));
}

eng::Task<void> LevelController::CompleteThemeRoutine(IBoardThemeBox* themeBox) {
    // Copied up front: the box goes back to the pool halfway through, and the id is still needed
    // after that.
    const ThemePtr theme = themeBox->BoxTheme();
    const std::string themeId = themeBox->BoxThemeId();
    eng::Log::Error("OnCompleteThemeBox: " + themeId);
    OnIngameInteract(true);
    PlayerSecret& player = CachePlayerData();
    KYV::PushAnalyticEvent(
        KYV::TrackingEvent::CompleteCollection(theme ? theme->order : 0, themeId));
    // Raised before PushCollectionMilestoneEvent, which reads this count again to pick its event.
    player.decoratedCollectionCount += 1;
    player.SetCollectionState(themeId, CollectionState::Decorated);
    PushCollectionMilestoneEvent();
    IThemeFinishServices* services = FinishServices(gameObject().scene());
    if (services != nullptr) {
        services->RequestNotification();
    }
    if (remoteContentController != nullptr) {
        remoteContentController->OnThemeComplete();
    }
    if (player.decoratedCollectionCount == 1) {
        // The first decorated theme: no interstitial before a whole cooldown from now.
        if (KYV::IAdvertisementHub* ads = KYV::FindAdvertisementHub()) {
            ads->ResetTimeShowFullAds();
        }
    }
    // The box has to leave the list before the locked boxes recheck themselves and the room is
    // counted, or its place would still seem taken.
    RemoveThemeBox(*themeBox);
    ItemPolygonCache::RemoveTheme(themeId);

    // Works on a copy, so the loop stays valid if CheckBoxState changes themeBoxList.
    const std::vector<IBoardThemeBox*> boxes = themeBoxList;
    for (IBoardThemeBox* box : boxes) {
        if (box->IsLock()) {
            box->CheckBoxState(true);
            // Only a box that has just gone from locked to open is counted and reported.
            if (!box->IsLock()) {
                player.unlockedCollection += 1;
                const ThemePtr& unlocked = box->BoxTheme();
                KYV::PushAnalyticEvent(KYV::TrackingEvent::UnlockCollection(
                    unlocked ? unlocked->order : 0, box->BoxThemeId()));
            }
        }
    }

    // Counted after the unlocking, since each box opened above uses up one place.
    const auto room = static_cast<std::size_t>(NumberOfThemeBoxCanBeSpawn());
    std::vector<ThemePtr> candidates = collectionConfig->GetAvailableThemeList();
    // With no available theme left, themes from the loop list are offered again, but only while
    // the board holds fewer boxes than may be open.
    if (candidates.empty() && static_cast<int>(themeBoxList.size()) < maxVisibleOpenBox) {
        std::vector<ThemePtr> loop =
            collectionConfig->GetThemeListLoop(player.gameStateData.recentThemeList);
        // Shuffles by giving each theme one random key and sorting on it. Keys of 0.7, 0.2 and 0.5
        // for A, B and C give B, C, A. Drawing the keys beforehand keeps the comparison consistent
        // during the sort.
        std::vector<std::pair<float, ThemePtr>> keyed;
        keyed.reserve(loop.size());
        for (ThemePtr& candidate : loop) {
            keyed.emplace_back(eng::Random::Value(), std::move(candidate));
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [key, candidate] : keyed) {
            candidates.push_back(std::move(candidate));
        }
    }
    // Four candidates and room for two keep the first two; no room keeps none.
    if (candidates.size() > room) {
        candidates.resize(room);
    }
    for (const ThemePtr& candidate : candidates) {
        co_await SpawnTheme(candidate, nullptr);
        co_await eng::WaitForSeconds(0.1);
        player.unlockedCollection += 1;
        KYV::PushAnalyticEvent(
            KYV::TrackingEvent::UnlockCollection(candidate->order, candidate->id));
    }
    if (remoteContentController != nullptr) {
        remoteContentController->CheckShowPopupNewContent();
    }
    // Listeners hear of the finished theme only after the spawns above have run their course.
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::COMPLETE_THEME);
}

void LevelController::CompleteThemeBoxByRecycleBin(IBoardThemeBox& themeBox) {
    // Gathered first, because removing pieces while walking itemList could break the loop. With
    // the theme's pieces gone, the box is completed in the usual way.
    std::vector<Item*> pieces;
    for (Item* item : itemList) {
        if (item->ThemeId() == themeBox.BoxThemeId()) {
            pieces.push_back(item);
        }
    }
    for (Item* piece : pieces) {
        RemoveItem(*piece);
    }
    OnCompleteThemeBox(themeBox);
}

// A box that is not in the list is still returned to the pool. Callers must not use it as a board
// box afterwards.
void LevelController::RemoveThemeBox(IBoardThemeBox& themeBox) {
    auto it = std::find(themeBoxList.begin(), themeBoxList.end(), &themeBox);
    if (it != themeBoxList.end()) {
        themeBoxList.erase(it);
    }
    ReturnToPool(themeBox.BoxObject());
}

// Falls back to the first box when the theme has none, so the result may belong to another theme;
// nullptr means there are no boxes at all. GetThemeBox is the strict lookup.
IBoardThemeBox* LevelController::FindThemeBox(const std::string& themeId) const {
    for (IBoardThemeBox* box : themeBoxList) {
        if (box->BoxThemeId() == themeId) {
            return box;
        }
    }
    return themeBoxList.empty() ? nullptr : themeBoxList.front();
}

// Returns nullptr when the theme has no box, without FindThemeBox's fallback.
IThemeBoxTarget* LevelController::GetThemeBox(const std::string& themeId) {
    for (IBoardThemeBox* box : themeBoxList) {
        if (box->BoxThemeId() == themeId) {
            return box;
        }
    }
    return nullptr;
}

// Also true for a theme whose box is still loading, which is how SpawnTheme turns down a second
// request.
bool LevelController::HasThemeBox(const std::string& themeId) const {
    for (IBoardThemeBox* box : themeBoxList) {
        if (box->BoxThemeId() == themeId) {
            return true;
        }
    }
    return std::find(_pendingThemes.begin(), _pendingThemes.end(), themeId) != _pendingThemes.end();
}

int LevelController::NumberOfThemeBoxCanClick() {
    int count = 0;
    for (IBoardThemeBox* box : themeBoxList) {
        count += box->IsClickable() ? 1 : 0;
    }
    return count;
}

void LevelController::CheckFreezeAll() {
    // A copy again, in case CheckFreeze adds or removes boxes.
    const std::vector<IBoardThemeBox*> boxes = themeBoxList;
    for (IBoardThemeBox* box : boxes) {
        box->CheckFreeze();
    }
}

// SpawnTheme appends at the back, so the first open box met from the end is the newest. The
// pointer refers to the box's own id and should not be kept longer than the box.
const std::string* LevelController::GetNewestUnlockedThemeId() const {
    for (auto it = themeBoxList.rbegin(); it != themeBoxList.rend(); ++it) {
        if (!(*it)->IsLock()) {
            return &(*it)->BoxThemeId();
        }
    }
    return nullptr;
}

// Only an exact hit counts: 250 has an event, 251 gives nullptr.
const char* LevelController::MilestoneEventName(int decoratedCount) {
    for (const Milestone& milestone : kMilestones) {
        if (milestone.count == decoratedCount) {
            return milestone.eventName;
        }
    }
    return nullptr;
}

void LevelController::PushCollectionMilestoneEvent() {
    const int count = CachePlayerData().decoratedCollectionCount;
    eng::Log::ErrorF("PushCollectionMilestoneEvent: {}", count);
    if (const char* name = MilestoneEventName(count)) {
        KYV::PushAnalyticEvent(name);
    }
}

// --- refill helpers ---

std::vector<int> LevelController::GetItemsOfTheme(const std::string& themeId) {
    // Lists the sticker numbers held in the theme's pieces, each repeated once per sticker merged
    // into it: "cats_7" with TotalMadeOf 3 adds 7, 7, 7.
    std::vector<int> numbers;
    for (const Item* item : itemList) {
        if (item->ThemeId() != themeId) {
            continue;
        }
        const std::string id = item->ItemId();
        const std::size_t underscore = id.rfind('_');
        // An id without an underscore is tried as a whole.
        const std::string tail = underscore == std::string::npos ? id : id.substr(underscore + 1);
        int number = 0;
        std::size_t used = 0;
        try {
            number = std::stoi(tail, &used);
        } catch (const std::exception&) {
            continue;
        }
        // std::stoi stops at the first non-digit, so "7b" would pass as 7. Comparing the
        // characters used with the length drops such ids.
        if (used != tail.size()) {
            continue;
        }
        for (int i = 0; i < item->TotalMadeOf(); ++i) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

// Takes the digits at the end of the text, so "cats_12" gives 12. Without such digits, or with a
// number too large for an int, it logs and returns 1.
int LevelController::ExtractNumber(const std::string& input) {
    static const std::regex kTrailingDigits("(\\d+)$");
    std::smatch match;
    if (std::regex_search(input, match, kTrailingDigits)) {
        try {
            return std::stoi(match[1].str());
        } catch (const std::exception&) {
        }
    }
    eng::Log::Error("Can't extract number");
    return 1;
}

void LevelController::AddBackToTheme(const std::string& themeId, const std::string& itemId,
                                     int totalNumber) {
    const int number = ExtractNumber(itemId);
    // May be another theme's box, as FindThemeBox falls back to the first one.
    IBoardThemeBox* box = FindThemeBox(themeId);
    if (box == nullptr) {
        return;
    }
    std::vector<int>& queue = box->SpawnQueue();
    for (int i = 0; i < totalNumber; ++i) {
        // Scatters the returned numbers but leaves the first four entries in place. For a total of
        // 3 the draw lies between 4 and 10; a draw past the end, such as 9 in a queue of 6, is cut
        // to the end.
        const int drawn = eng::Random::RangeInclusive(0, totalNumber + 3) + 4;
        const std::size_t at = std::min(static_cast<std::size_t>(drawn), queue.size());
        queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(at), number);
    }
}

}  // namespace kyv

namespace kyv {

// --- what a theme box asks of its board ---

bool LevelController::CheckIsFull() {
    // A missing field counts as not full.
    GamePlayGroup* field = CacheGamePlayGroup();
    return field != nullptr && field->CheckIsFull();
}

void LevelController::SpawnItem(const std::string& themeId, const std::string& itemId, int level,
                                bool isFly, std::function<void(bool spawned)> onDone) {
    // The callback form of SpawnItem. The ids arrive as references and are copied into the
    // coroutine's parameters, so they outlast the call. onDone runs after the load, with false
    // when no piece was made.
    StartCoroutine([](LevelController* self, std::string theme, std::string id, int itemLevel,
                      bool fly, std::function<void(bool)> done) -> eng::Task<void> {
        Item* item = co_await self->SpawnItem(theme, id, itemLevel, fly);
        if (done) {
            done(item != nullptr);
        }
    }(this, themeId, itemId, level, isFly, std::move(onDone)));
}

eng::Task<void> LevelController::SpawnMultipleItem(const std::string& themeId,
                                                   std::vector<std::string> itemIds) {
    // Copied before the first wait, so the later rounds do not depend on the caller's string.
    const std::string theme = themeId;
    for (const std::string& id : itemIds) {
        co_await SpawnItem(theme, id, 0, false);
        co_await eng::WaitForSeconds(0.1);
    }
}

// Run again before each theme box and each bomb, so both follow the prefab config and bomb module
// of that moment.
void LevelController::BindBombs() {
    _bombs.bombPrefab = prefabs && prefabConfig ? prefabs->Find(prefabConfig->bombPrefab) : nullptr;
    auto* module = ModuleProvider::Get<BombModule>();
    _boxBombTable.tables = module != nullptr ? module->ThisConfig() : nullptr;
}

void LevelController::SpawnBomb(ThemeBox& /*box*/, int bombIndex) {
    BindBombs();
    // Stays empty without a bomb module; the spawn is tried all the same.
    std::optional<BombConfig> config;
    if (auto* module = ModuleProvider::Get<BombModule>()) {
        config = module->ThisConfig()->GetBombConfig(bombIndex);
    }
    if (_bombs.SpawnBomb(gameObject().scene(), bombIndex, config, std::nullopt) == nullptr) {
        eng::Log::ErrorF("SpawnBomb: bomb {} could not be made", bombIndex);
    }
}

// Lets a ThemeBox be passed directly: the board's interface is looked up on the box, and without
// it nothing happens.
void LevelController::RemoveThemeBox(ThemeBox& box) {
    if (auto* boardBox = box.GetComponent<IBoardThemeBox>()) {
        RemoveThemeBox(*boardBox);
    }
}

void LevelController::CompleteThemeBoxByRecycleBin(ThemeBox& box) {
    if (auto* boardBox = box.GetComponent<IBoardThemeBox>()) {
        CompleteThemeBoxByRecycleBin(*boardBox);
    }
}

void LevelController::SetupStickerTab(ThemeBox& box) {
    // The hook is optional; when unset, the tab is left as it is.
    if (setupStickerTab) {
        setupStickerTab(box);
    }
}

}  // namespace kyv
