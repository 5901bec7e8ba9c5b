/*
 * Times and shows the hint hand, and carries out the operations that reset, complete or merge the
 * board at once. OnIngameInteract is the one way to restart the timer: it hides the current hand,
 * stops the running timer and starts a new one if the setting allows. ShowHint then tries its
 * cases in a fixed order and stops at the first that applies; no new timer follows until the next
 * interaction. The jump operations check the theme first, then call ResetBoard and DecorateUpTo in
 * that order.
 */
#include <map>

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/IHintHand.h"
#include "game/board/level/LevelController.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

// 3 s while no theme is decorated and 10 s from the first one on.
int LevelController::TimeDelayShowHint() {
    return CachePlayerData().decoratedCollectionCount <= 0 ? 3 : 10;
}

// Passing false only clears: the hand is hidden, the timer stopped and nothing started. Clearing
// comes first in either case, so two timers or two hands never run side by side.
void LevelController::OnIngameInteract(bool startNewHint) {
    if (_hintHand != nullptr) {
        _hintHand->Hide();
        _hintHand = nullptr;
    }
    if (_showHintCoroutine.IsRunning()) {
        StopCoroutine(_showHintCoroutine);
    }
    _showHintCoroutine = {};
    if (startNewHint && CachePlayerData().hintHandOn) {
        _showHintCoroutine = StartCoroutine(ShowHintRoutine());
    }
}

void LevelController::OnToggleHintSettings() {
    StartCoroutine(RestartHintAfterToggle());
}

eng::Task<void> LevelController::RestartHintAfterToggle() {
    co_await eng::NextFrame();
    OnIngameInteract(true);
}

eng::Task<void> LevelController::ShowHintRoutine() {
    co_await eng::WaitForSeconds(TimeDelayShowHint());
    ShowHint();
}

void LevelController::ShowHint() {
    // Called only once a case has matched, so no hand leaves the pool without a move to show. The
    // result is stored in _hintHand, where OnIngameInteract finds it to hide it; it is null
    // without a configuration, a template or the component.
    const auto takeHand = [this]() -> IHintHand* {
        eng::GameObject* object = prefabConfig ? TakeFromPool(prefabConfig->hintHand) : nullptr;
        _hintHand = object != nullptr ? object->GetComponent<IHintHand>() : nullptr;
        return _hintHand;
    };
    // A finished box waits to be opened.
    for (IBoardThemeBox* box : themeBoxList) {
        if (box->CurrentBoxState() == BoxState::Done) {
            if (IHintHand* hand = takeHand()) {
                hand->PointingAt(box->BoxPosition());
            }
            // The matching case ends the search even if no hand could be taken.
            return;
        }
    }
    // Two equal pieces.
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        // Starting at i + 1 compares each pair once. For pieces A, B, A, B the match is the first
        // and third, and the hand moves from the earlier to the later.
        for (std::size_t j = i + 1; j < itemList.size(); ++j) {
            if (itemList[i]->IsSameTypeItem(itemList[j])) {
                if (IHintHand* hand = takeHand()) {
                    hand->MoveAToB(itemList[i]->transform().position(),
                                   itemList[j]->transform().position());
                }
                return;
            }
        }
    }
    // A full jar: the rarest sticker goes to the bin.
    GamePlayGroup* field = CacheGamePlayGroup();
    // The check for an empty list also guarantees at least one entry in `units`, so `rarest` can
    // be dereferenced and `chosen` is found.
    if (field != nullptr && !itemList.empty() && field->CheckIsFull()) {
        std::vector<std::pair<std::string, int>> units;  // in first-met order
        for (const Item* item : itemList) {
            const std::string id = item->ItemId();
            auto it = std::find_if(units.begin(), units.end(),
                                   [&](const auto& entry) { return entry.first == id; });
            if (it == units.end()) {
                // Sums units per sticker, not pieces. With A pieces of 1 and 4 units and B pieces
                // of 2 and 1, A has 5 and B has 3, so B is rarest and its 1-unit piece is chosen
                // below.
                units.emplace_back(id, item->TotalMadeOf());
            } else {
                it->second += item->TotalMadeOf();
            }
        }
        auto rarest = units.begin();
        for (auto it = units.begin(); it != units.end(); ++it) {
            // The strict comparison keeps the sticker met first when two totals are equal.
            if (it->second < rarest->second) {
                rarest = it;
            }
        }
        const Item* chosen = nullptr;
        for (const Item* item : itemList) {
            if (item->ItemId() == rarest->first &&
                (chosen == nullptr || item->TotalMadeOf() < chosen->TotalMadeOf())) {
                chosen = item;
            }
        }
        if (IHintHand* hand = takeHand()) {
            // Without a recycle bin the hand moves to the zero vector.
            const eng::Vec3 bin =
                field->recycleBin != nullptr ? field->recycleBin->position() : eng::Vec3{};
            hand->MoveAToB(chosen->transform().position(), bin);
        }
        return;
    }
    // The clickable box whose theme has the most units on the board.
    IBoardThemeBox* best = nullptr;
    // Starting below zero lets a clickable box with no units on the board still be chosen. On
    // equal sums the earlier box stays, and with no clickable box no hint is shown.
    int bestUnits = -1;
    for (IBoardThemeBox* box : themeBoxList) {
        if (!box->IsClickable()) {
            continue;
        }
        int sum = 0;
        for (const Item* item : itemList) {
            if (item->ThemeId() == box->BoxThemeId()) {
                sum += item->TotalMadeOf();
            }
        }
        if (sum > bestUnits) {
            best = box;
            bestUnits = sum;
        }
    }
    if (best != nullptr) {
        if (IHintHand* hand = takeHand()) {
            hand->PointingAt(best->BoxPosition());
        }
    }
}

// --- board operations ---

void LevelController::ResetBoard() {
    // Pieces and boxes go; special items, loot boxes and bombs stay on the board.
    const std::vector<Item*> items = itemList;
    // The list is emptied before the objects go back, so nothing called during their return can
    // reach them through it; the boxes below are handled the same way.
    itemList.clear();
    for (Item* item : items) {
        ReturnToPool(item->gameObject());
    }
    const std::vector<IBoardThemeBox*> boxes = themeBoxList;
    themeBoxList.clear();
    for (IBoardThemeBox* box : boxes) {
        ReturnToPool(box->BoxObject());
    }
}

// Marks the themes before the given index as decorated and spawns a box for the one at it: 3
// decorates 0, 1 and 2 and opens 3. The index must lie inside runtimeThemeList; the callers ensure
// this.
void LevelController::DecorateUpTo(int themeNumber) {
    PlayerSecret& player = CachePlayerData();
    for (int i = 0; i < themeNumber; ++i) {
        player.SetCollectionState(
            collectionConfig->runtimeThemeList[static_cast<std::size_t>(i)]->id,
            CollectionState::Decorated);
    }
    // The controller and theme are parameters, not captures: the coroutine frame copies its
    // parameters, whereas captures would die with the temporary lambda while the spawn is still
    // waiting.
    StartCoroutine([](LevelController* self, ThemePtr target) -> eng::Task<void> {
        co_await self->SpawnTheme(target, nullptr);
    }(this, collectionConfig->runtimeThemeList[static_cast<std::size_t>(themeNumber)]));
}

void LevelController::CheatSpawnThemeBox(const std::string& themeId) {
    const auto& themes = collectionConfig->runtimeThemeList;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (themes[i]->id == themeId) {
            // The board is reset only after the id was found, so an unknown id leaves it
            // untouched.
            ResetBoard();
            DecorateUpTo(static_cast<int>(i));
            return;
        }
    }
    if (showFlyText) {
        showFlyText("Incorrect themeId");
    }
}

void LevelController::CheatSpawnThemeBox(int themeNumber) {
    if (themeNumber < 0 ||
        themeNumber >= static_cast<int>(collectionConfig->runtimeThemeList.size())) {
        if (showFlyText) {
            showFlyText("Incorrect number");
        }
        return;
    }
    ResetBoard();
    DecorateUpTo(themeNumber);
}

void LevelController::UnlockThemeUntil(int themeNumber) {
    const int count = static_cast<int>(collectionConfig->runtimeThemeList.size());
    if (themeNumber < 0 || count == 0) {
        return;
    }
    ResetBoard();
    // A number past the end is lowered to the last theme rather than refused: with 10 themes, 50
    // becomes 9.
    DecorateUpTo(std::min(themeNumber, count - 1));
}

void LevelController::CheatCompleteThemeBox() {
    IBoardThemeBox* target = nullptr;
    for (IBoardThemeBox* box : themeBoxList) {
        if (!box->IsLock() && box->CurrentBoxState() != BoxState::Done) {
            target = box;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    target->CheatCompleteBox();
    // Pieces are gathered first because RemoveItem erases from itemList, which would upset a loop
    // running over it.
    std::vector<Item*> pieces;
    for (Item* item : itemList) {
        if (item->ThemeId() == target->BoxThemeId()) {
            pieces.push_back(item);
        }
    }
    for (Item* piece : pieces) {
        RemoveItem(*piece);
    }
    SpawnNewBox();
}

void LevelController::MergeAllPossible(bool isDebug) {
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (itemList[i]->IsMaxLevel()) {
            continue;
        }
        for (std::size_t j = i + 1; j < itemList.size(); ++j) {
            Item* first = itemList[i];
            Item* second = itemList[j];
            if (first->IsSameTypeItem(second)) {
                // The earlier piece takes the merge and stays in the list. Only the later one is
                // removed, at an index above i, so i still refers to the same piece.
                first->Merge(isDebug);
                RemoveItem(*second);
            }
        }
    }
}

}  // namespace kyv
