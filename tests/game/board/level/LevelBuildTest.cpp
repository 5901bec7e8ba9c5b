/*
 * Checks how the controller builds a board from the player's record and how it writes the board
 * back. The tests fill in player->gameStateData, usually call BuildBoard, and compare boxes,
 * pieces and the saved record. A build waits until the loading popup has closed and then places
 * stored boxes and pieces one at a time, so several tests look at the board between those steps.
 * The later tests cover failed set-ups, stickers in flight, pooled boxes and the visible box
 * limit.
 */
#include <gtest/gtest.h>

#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/json/JsonText.h"
#include "tests/game/board/level/LevelFixture.h"

namespace kyv::test {
namespace {

class LevelBuildTest : public LevelFixture {};

TEST_F(LevelBuildTest, BrandNewPlayerGetsTheFirstThemeAndItsFirstTenPieces) {
    // A missing box list and an empty one are different cases. Missing, with nothing decorated,
    // means a brand new player, who gets theme 0 with ten pieces; an empty list leads to boxes
    // without starting pieces.
    ASSERT_FALSE(player->gameStateData.collectionStateList.has_value());
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
    level->CreateLevel(std::make_shared<LevelData>());
    Seconds(0.5);
    // The empty box list is in the record before the box arrives.
    EXPECT_TRUE(player->gameStateData.collectionStateList.has_value());
    Seconds(3.0);

    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(0)});
    // The ten come from FakeThemeBox::SpawnFirstTen, which takes them off the front of the queue
    // that SetupBox filled.
    ASSERT_EQ(level->Items().size(), 10u);
    for (Item* item : level->Items()) {
        EXPECT_EQ(item->ThemeId(), ThemeId(0));
        EXPECT_EQ(item->ItemLevel(), 0);
    }
    EXPECT_EQ(CountEvents("unlocked_collection"), 1);
    EXPECT_TRUE(level->IsCreatedLevel());
    EXPECT_EQ(player->gameStateData.recentThemeList, std::vector<std::string>{ThemeId(0)});
}

TEST_F(LevelBuildTest, DecoratedPlayerWithoutBoxListGetsTheOpenBoxRoomAndNoPieces) {
    player->decoratedCollectionCount = 2;
    player->SetCollectionState(ThemeId(1), CollectionState::Decorated);
    BuildBoard();
    // Theme 1 is decorated, so the three boxes start at theme 2.
    EXPECT_EQ(BoxThemes(), (std::vector<std::string>{ThemeId(2), ThemeId(3), ThemeId(4)}));
    EXPECT_TRUE(level->Items().empty());
    EXPECT_EQ(CountEvents("unlocked_collection"), 0);
}

TEST_F(LevelBuildTest, DecoratedPlayerWithNothingAvailableStillGetsABox) {
    // Every theme but the first decorated: no theme is available, yet the board is not empty.
    player->decoratedCollectionCount = static_cast<int>(catalogue->runtimeThemeList.size()) - 1;
    for (std::size_t i = 1; i < catalogue->runtimeThemeList.size(); ++i) {
        player->SetCollectionState(ThemeId(i), CollectionState::Decorated);
    }
    BuildBoard();
    EXPECT_EQ(level->ThemeBoxes().size(), 1u);
}

TEST_F(LevelBuildTest, StoredEmptyBoxListFillsTheRoomOrFallsBackToTheNextCollection) {
    // The list is made present but left empty, as for a player whose boxes are all gone.
    player->gameStateData.collectionStateList.emplace();
    BuildBoard();
    EXPECT_EQ(BoxThemes(), (std::vector<std::string>{ThemeId(1), ThemeId(2), ThemeId(3)}));
}

TEST_F(LevelBuildTest, StoredEmptyBoxListWithNothingAvailableSpawnsOneNextBox) {
    player->gameStateData.collectionStateList.emplace();
    for (std::size_t i = 1; i < catalogue->runtimeThemeList.size(); ++i) {
        player->SetCollectionState(ThemeId(i), CollectionState::Decorated);
    }
    BuildBoard();
    // Theme 0 is the one theme left undecorated, so the fallback box must be that one.
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(0)});
}

TEST_F(LevelBuildTest, StoredBoardComesBackBoxesFirstThenEveryPiece) {
    GameStateData& saved = player->gameStateData;
    saved.collectionStateList.emplace();
    // The stored order runs against the catalogue order, so a build that sorted boxes by theme
    // would fail.
    for (std::size_t t : {3u, 1u}) {
        CollectionStateData box;
        box.id = ThemeId(t);
        box.spawnData = {5, 4, 3};
        box.doneStickerCount = static_cast<int>(t);
        saved.collectionStateList->push_back(box);
    }
    for (int i = 0; i < 6; ++i) {
        StickerStateData piece;
        // Even pieces belong to theme 3 and odd ones to theme 1. For i = 4 this gives theme 3,
        // sticker 5 and level 1, so the six pieces have six different ids.
        piece.collectionId = ThemeId(i % 2 == 0 ? 3 : 1);
        piece.itemId = piece.collectionId + "_" + std::to_string(i + 1);
        piece.itemLevel = i % 3;
        saved.stickerStateList.push_back(piece);
    }
    // This is a copy, because the record itself can be rewritten by a save while the board is
    // running.
    const std::vector<StickerStateData> pieces = saved.stickerStateList;

    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
    level->CreateLevel(std::make_shared<LevelData>());
    // 0.15 s is 9 frames, which lies between the first object and the second. The 0.1 s that
    // follows adds 6 frames and brings the second box.
    Seconds(0.15);
    // One object every 0.1 s: boxes in stored order before any piece.
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(3)});
    EXPECT_TRUE(level->Items().empty());
    Seconds(0.1);
    EXPECT_EQ(BoxThemes(), (std::vector<std::string>{ThemeId(3), ThemeId(1)}));
    // Six pieces at 0.1 s each need about 0.6 s, so one second covers them and is still short of
    // the hint timer's start.
    Seconds(1.0);
    ASSERT_EQ(level->Items().size(), 6u);
    EXPECT_TRUE(level->IsCreatedLevel());
    EXPECT_EQ(Box(0).queue, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(Box(1).doneStickers, 1);

    // The same pieces, in some order.
    std::vector<std::string> restored;
    for (Item* item : level->Items()) {
        restored.push_back(item->ItemId() + "@" + std::to_string(item->ItemLevel()));
    }
    std::vector<std::string> expected;
    for (const auto& piece : pieces) {
        expected.push_back(piece.itemId + "@" + std::to_string(piece.itemLevel));
    }
    // The order in which pieces return is not part of the rule, so both lists are sorted before
    // they are compared.
    std::sort(restored.begin(), restored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(restored, expected);

    // The hint timer starts 3 s after the last object.
    EXPECT_FALSE(level->IsHintTimerRunning());
    Seconds(3.0);
    // Either state proves that the timer started: it may still be running, or it may have run out
    // and brought up the hand.
    EXPECT_TRUE(level->IsHintTimerRunning() || level->hintHand() != nullptr);
}

TEST_F(LevelBuildTest, SaveDuringTheBuildKeepsTheLoadedRecordAndASecondCreateKeepsTheBoard) {
    GameStateData& saved = player->gameStateData;
    saved.collectionStateList.emplace();
    CollectionStateData box;
    box.id = ThemeId(2);
    box.spawnData = {1, 2};
    saved.collectionStateList->push_back(box);
    LootBoxStateData lootBox;
    saved.lootBoxStateList.push_back(lootBox);
    BombStateData bomb;
    saved.bombStateList.push_back(bomb);
    StickerStateData special;
    special.specialItem = "energy_1";
    saved.stickerStateList.push_back(special);
    // The whole record is compared as text, so a change in any field that is written to JSON would
    // be noticed.
    const std::string before = json::ToJsonText(saved);

    // The loading popup has not closed: the build waits, and a save changes nothing.
    int created = 0;
    // The callback holds a reference to the local counter, and this fixture is the key under which
    // it is registered. It is removed at the end of the test so that no later event reaches a
    // counter that is gone.
    EventDispatcher::RegisterListener(this, EventList::GamePlay::ON_LEVEL_CREATED,
                                      EventDispatcher::Callback([&created] { ++created; }));
    level->CreateLevel(std::make_shared<LevelData>());
    Seconds(1.0);
    // The created event comes before the stored objects do: it has been raised once while the
    // controller still reports that it is creating.
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(level->IsCreatingLevel());
    level->SaveGameState();
    EXPECT_EQ(json::ToJsonText(saved), before);

    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
    Seconds(1.0);
    ASSERT_TRUE(level->IsCreatedLevel());
    ASSERT_EQ(level->ThemeBoxes().size(), 1u);

    // A lost level, then a new game: back to Gameplay, the board untouched.
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::LEVEL_LOSE);
    EXPECT_EQ(level->CurrentState(), LevelController::LevelStates::Lose);
    auto hard = std::make_shared<LevelData>();
    hard->difficulty = LevelDifficulties::Hard;
    // The board already exists, so this second call changes the state and the difficulty and
    // raises the event again, but adds no boxes.
    level->CreateLevel(hard);
    Seconds(1.0);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(level->CurrentState(), LevelController::LevelStates::Gameplay);
    EXPECT_EQ(level->IngameLevelDifficulty(), LevelDifficulties::Hard);
    EXPECT_EQ(level->ThemeBoxes().size(), 1u);

    // Loot boxes, bombs and special items this board cannot make survive the save.
    level->SaveGameState();
    ASSERT_TRUE(saved.collectionStateList.has_value());
    ASSERT_EQ(saved.collectionStateList->size(), 1u);
    // The queue comes back as it was stored, since a restored box does not dispense starting
    // pieces.
    EXPECT_EQ(saved.collectionStateList->front().spawnData, (std::vector<int>{1, 2}));
    EXPECT_EQ(saved.lootBoxStateList.size(), 1u);
    EXPECT_EQ(saved.bombStateList.size(), 1u);
    ASSERT_EQ(saved.stickerStateList.size(), 1u);
    EXPECT_EQ(saved.stickerStateList.front().specialItem, "energy_1");
    EventDispatcher::RemoveListenersOf(this);
}

TEST_F(LevelBuildTest, OneTimeRepairsRaiseTheIndicesOnce) {
    player->SetCollectionState(ThemeId(4), CollectionState::Decorated);
    player->gameStateData.collectionStateList.emplace();
    CollectionStateData box;
    box.id = ThemeId(2);
    player->gameStateData.collectionStateList->push_back(box);
    player->gameStateData.collectionStateList->push_back(box);
    // The same box was pushed twice and the second copy is renamed here, which leaves stored boxes
    // for themes 2 and 3.
    player->gameStateData.collectionStateList->back().id = ThemeId(3);
    BuildBoard(2.0);
    // Theme 4 is decorated though it has no box on the board, so the index comes from the
    // collection states and not from the boxes.
    EXPECT_EQ(player->highestCollectionIndex, 4);
    EXPECT_EQ(player->highestSpawnIndex, 2);
    EXPECT_TRUE(player->initHighestCollectionIndex);
    EXPECT_TRUE(player->initHighestSpawnIndex);

    // A second start: the flags are set, nothing moves the indices again.
    player->highestCollectionIndex = 1;
    player->highestSpawnIndex = 0;
    player->gameStateData.collectionStateList->clear();
    // A second controller in the same scene stands for the next start. It shares the player
    // record, where the flags are kept, but has no board of its own yet.
    LevelController& second =
        app->scene().CreateGameObject("second").AddComponent<LevelController>();
    second.collectionConfig = catalogue;
    second.prefabConfig = level->prefabConfig;
    second.prefabs = level->prefabs;
    // Here the call comes before the popup event, so this build starts in the waiting state and
    // goes on once the event is raised.
    second.CreateLevel(std::make_shared<LevelData>());
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
    Seconds(2.0);
    EXPECT_EQ(player->highestSpawnIndex, 0);
    EXPECT_LE(player->highestCollectionIndex, 3);  // only the new boxes' own indices
}

TEST_F(LevelBuildTest, AFailedBoxOrPieceIsSkippedAndTheBoardIsStillBuiltAndSaved) {
    GameStateData& saved = player->gameStateData;
    saved.collectionStateList.emplace();
    for (std::size_t t : {1u, 2u}) {
        CollectionStateData box;
        box.id = ThemeId(t);
        saved.collectionStateList->push_back(box);
    }
    StickerStateData piece;
    piece.collectionId = ThemeId(2);
    piece.itemId = ThemeId(2) + "_1";
    saved.stickerStateList.push_back(piece);
    // The first box to be set up uses up the flag, so theme 1 fails and theme 2 succeeds.
    FakeThemeBox::failNextSetup = true;
    BuildBoard(2.0);
    // The box that failed its set-up is not left on the board; the next one is.
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(2)});
    EXPECT_EQ(level->Items().size(), 1u);
    ASSERT_TRUE(level->IsCreatedLevel());
    level->SaveGameState();
    // A save writes what is on the board, so the box that failed also leaves the record and two
    // entries become one.
    ASSERT_EQ(saved.collectionStateList->size(), 1u);
    EXPECT_EQ(saved.collectionStateList->front().id, ThemeId(2));
}

TEST_F(LevelBuildTest, SaveWritesAFinishedStickerInFlightAsDelivered) {
    player->gameStateData.collectionStateList.emplace();
    CollectionStateData box;
    box.id = ThemeId(1);
    player->gameStateData.collectionStateList->push_back(box);
    BuildBoard(1.0);
    ASSERT_EQ(level->ThemeBoxes().size(), 1u);
    // Both pieces are at level 2, one merge short of finished. Merging raises the first to level
    // 3, and the second is taken off the board by hand.
    Item& a = Piece(ThemeId(1), 2, 2, {-1.0f, -6.0f});
    Item& b = Piece(ThemeId(1), 2, 2, {1.0f, -6.0f});
    a.Merge(false);  // level 3: the finished sticker takes off for its box
    level->RemoveItem(b);
    Frames(2);
    // The save below is meaningful only while the sticker is in the air, so the test stops here if
    // it has already landed.
    ASSERT_TRUE(a.IsFlyingToBox());
    level->SaveGameState();
    EXPECT_TRUE(player->gameStateData.stickerStateList.empty());
    // The box's own count is still 0, because OnItemReach has not run. The save adds the sticker
    // in flight, so a game closed at this moment does not lose it.
    EXPECT_EQ(player->gameStateData.collectionStateList->front().doneStickerCount, 1);
}

TEST_F(LevelBuildTest, AStickerWhoseBoxIsPooledMidFlightNeverLandsInTheReusedBox) {
    player->gameStateData.collectionStateList.emplace();
    CollectionStateData box;
    box.id = ThemeId(1);
    player->gameStateData.collectionStateList->push_back(box);
    BuildBoard(1.0);
    ASSERT_EQ(level->ThemeBoxes().size(), 1u);
    // The reference is kept past the box's removal on purpose: the pool keeps the object, and its
    // address is compared with the next box.
    FakeThemeBox& first = Box(0);
    Item& a = Piece(ThemeId(1), 2, 2, {-1.0f, -6.0f});
    Item& b = Piece(ThemeId(1), 2, 2, {1.0f, -6.0f});
    a.Merge(false);
    level->RemoveItem(b);
    Frames(2);
    ASSERT_TRUE(a.IsFlyingToBox());

    // Its box leaves the board while the sticker is on its way and the pool hands the same
    // object to the next theme.
    level->RemoveThemeBox(first);
    FakeThemeBox& reused = SpawnBox(2);
    // Without this reuse the test would prove nothing, as the sticker could not mistake a
    // different object for its box.
    ASSERT_EQ(&reused, &first) << "the pool reuses the box";
    ASSERT_EQ(reused.BoxThemeId(), ThemeId(2));
    // One second is enough for the flight to end, whatever the sticker then does about its target.
    Seconds(1.0);

    EXPECT_TRUE(reused.received.empty());
    EXPECT_EQ(reused.doneStickers, 0);
    EXPECT_FALSE(a.IsFlyingToBox());
    EXPECT_TRUE(level->Items().empty()) << "the sticker leaves the board all the same";
    level->SaveGameState();
    EXPECT_TRUE(player->gameStateData.stickerStateList.empty());
    ASSERT_EQ(player->gameStateData.collectionStateList->size(), 1u);
    // The delivery is not credited to theme 2, neither in the live box above nor in the saved
    // record.
    EXPECT_EQ(player->gameStateData.collectionStateList->front().doneStickerCount, 0);
}

TEST_F(LevelBuildTest, IsFullVisibleBoxOnlyAtExactlyTheLimit) {
    player->gameStateData.collectionStateList.emplace();
    CollectionStateData box;
    box.id = ThemeId(1);
    player->gameStateData.collectionStateList->push_back(box);
    BuildBoard(1.0);
    level->maxVisibleBox = 2;
    EXPECT_FALSE(level->IsFullVisibleBox());
    SpawnBox(3);
    EXPECT_TRUE(level->IsFullVisibleBox());
    // Two boxes against a limit of 1 must give false: the check is for equality, so a board above
    // its limit does not count as full.
    level->maxVisibleBox = 1;
    EXPECT_FALSE(level->IsFullVisibleBox());
}

}  // namespace
}  // namespace kyv::test
