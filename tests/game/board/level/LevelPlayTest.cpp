#include <gtest/gtest.h>

#include <cmath>

#include "game/core/events/list/GamePlayEvents.h"
#include "tests/game/board/level/LevelFixture.h"

namespace kyv::test {
namespace {

// A built board with the given themes boxed (stored boxes, no pieces).
class LevelPlayTest : public LevelFixture {
  protected:
    void BuildWithBoxes(const std::vector<std::size_t>& themes) {
        player->gameStateData.collectionStateList.emplace();
        for (std::size_t t : themes) {
            CollectionStateData box;
            box.id = ThemeId(t);
            box.spawnData = std::vector<int>(30, 7);
            player->gameStateData.collectionStateList->push_back(box);
        }
        BuildBoard(0.2 * static_cast<double>(themes.size()) + 0.5);
        ASSERT_EQ(level->ThemeBoxes().size(), themes.size());
        // Past the build's own hint restart, 3 s after the last object; no hint running.
        Seconds(3.1);
        level->OnIngameInteract(false);
        eventsBefore = analytics->Events().size();
    }
    std::vector<std::string> NewEvents() const {
        std::vector<std::string> names;
        for (std::size_t i = eventsBefore; i < analytics->Events().size(); ++i) {
            names.push_back(analytics->Events()[i].eventName);
        }
        return names;
    }
    FakeHintHand* Hand() const { return dynamic_cast<FakeHintHand*>(level->hintHand()); }
    static float Distance(const eng::Vec3& p, const eng::Vec3& q) {
        return std::hypot(p.x - q.x, p.y - q.y);
    }

    std::size_t eventsBefore = 0;
};

TEST_F(LevelPlayTest, FinishingAThemeDecoratesItRemovesTheBoxAndSpawnsTheNextThemes) {
    BuildWithBoxes({1, 2});
    int completed = 0;
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                      EventDispatcher::Callback([&completed] { ++completed; }));
    IBoardThemeBox* finished = level->ThemeBoxes().front();
    level->OnCompleteThemeBox(*finished);
    // Counted at once; the spawns follow 0.1 s apart, then the event.
    EXPECT_EQ(player->decoratedCollectionCount, 1);
    EXPECT_EQ(player->GetCollectionState(ThemeId(1)), CollectionState::Decorated);
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(2)});
    EXPECT_EQ(completed, 0);
    Seconds(1.0);
    EXPECT_EQ(completed, 1);
    // Room for two more open boxes: the first available themes in catalogue order.
    EXPECT_EQ(BoxThemes(), (std::vector<std::string>{ThemeId(2), ThemeId(3), ThemeId(4)}));
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"completed_collection", "unlocked_collection",
                                                     "unlocked_collection"}));
    EXPECT_EQ(player->unlockedCollection, 2);
    EventDispatcher::RemoveListenersOf(this);
}

TEST_F(LevelPlayTest, ALockedFourthBoxOpensWithOneUnlockEventAndNothingSpawns) {
    BuildWithBoxes({1, 2, 3, 4});
    Box(3).state = BoxState::Lock;
    Box(3).unlockOnCheck = true;
    level->OnCompleteThemeBox(*level->ThemeBoxes().front());
    Seconds(1.0);
    EXPECT_EQ(BoxThemes(), (std::vector<std::string>{ThemeId(2), ThemeId(3), ThemeId(4)}));
    EXPECT_FALSE(Box(2).IsLock());
    EXPECT_EQ(Box(2).checkCalls, 1);
    EXPECT_EQ(NewEvents(),
              (std::vector<std::string>{"completed_collection", "unlocked_collection"}));
    EXPECT_EQ(player->unlockedCollection, 1);
}

TEST_F(LevelPlayTest, ReplayLoopSpawnsThemesOutsideTheRecentOnes) {
    // Every theme but two decorated; those two are on the board and recent.
    const std::size_t count = catalogue->runtimeThemeList.size();
    for (std::size_t i = 1; i < count; ++i) {
        player->SetCollectionState(ThemeId(i), CollectionState::Decorated);
    }
    BuildWithBoxes({1, 2});
    // The recent list holds the two boxed themes and three more.
    for (std::size_t i : {3u, 4u, 5u}) {
        player->AddRecentTheme(ThemeId(i));
    }
    level->OnCompleteThemeBox(*level->ThemeBoxes().front());
    Seconds(1.0);
    // Room: 3 open minus the one left = 2; none of the recent themes.
    ASSERT_EQ(level->ThemeBoxes().size(), 3u);
    for (std::size_t b = 1; b < 3; ++b) {
        const std::string& id = Box(b).themeId;
        for (std::size_t recent : {1u, 2u, 3u, 4u, 5u}) {
            EXPECT_NE(id, ThemeId(recent));
        }
    }
    EXPECT_NE(Box(1).themeId, Box(2).themeId);
}

TEST_F(LevelPlayTest, BinningABoxRemovesItsPiecesAndCountsItAsDecorated) {
    BuildWithBoxes({1, 2});
    Piece(ThemeId(1), 1, 0, {-2.0f, -6.0f});
    Piece(ThemeId(2), 1, 0, {0.0f, -6.0f});
    Piece(ThemeId(1), 2, 1, {2.0f, -6.0f});
    level->CompleteThemeBoxByRecycleBin(*level->ThemeBoxes().front());
    ASSERT_EQ(level->Items().size(), 1u);
    EXPECT_EQ(level->Items().front()->ThemeId(), ThemeId(2));
    EXPECT_EQ(player->decoratedCollectionCount, 1);
    EXPECT_EQ(player->GetCollectionState(ThemeId(1)), CollectionState::Decorated);
    Seconds(1.0);  // the next themes' boxes arrive
    EXPECT_EQ(level->ThemeBoxes().size(), 3u);
}

TEST_F(LevelPlayTest, MilestonesAtTheirCountsOnly) {
    struct Case {
        int count;
        const char* name;
    };
    for (const Case& c :
         {Case{200, "completed_collection_200_times"}, Case{250, "completed_collection_250_times"},
          Case{201, nullptr}, Case{600, "completed_collection_600_times"}, Case{650, nullptr},
          Case{700, "completed_collection_700_times"}, Case{750, nullptr},
          Case{800, "completed_collection_800_times"}, Case{850, nullptr}}) {
        const char* name = LevelController::MilestoneEventName(c.count);
        if (c.name == nullptr) {
            EXPECT_EQ(name, nullptr) << c.count;
        } else {
            EXPECT_STREQ(name, c.name) << c.count;
        }
    }
    // Through the finishing routine: the 200th theme pushes its event with value 1.
    BuildWithBoxes({1, 2});
    player->decoratedCollectionCount = 199;
    level->OnCompleteThemeBox(*level->ThemeBoxes().front());
    Seconds(1.0);
    const auto& events = analytics->Events();
    auto it = std::find_if(events.begin(), events.end(), [](const KYV::AnalyticEventData& e) {
        return e.eventName == "completed_collection_200_times";
    });
    ASSERT_NE(it, events.end());
    EXPECT_EQ(it->value, 1.0f);
}

TEST_F(LevelPlayTest, ConcurrentBoxSpawnsNeverShareAThemeNorPassTheLimit) {
    BuildWithBoxes({1});
    // Four requests in one frame, while the sticker sets load.
    for (int i = 0; i < 4; ++i) {
        level->SpawnNewBox();
    }
    Seconds(1.0);
    EXPECT_EQ(level->ThemeBoxes().size(), 4u);
    std::vector<std::string> ids = BoxThemes();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(LevelPlayTest, RefillHelpers) {
    BuildWithBoxes({1, 2});
    Piece(ThemeId(1), 3, 0, {-2.0f, -6.0f});
    Piece(ThemeId(2), 4, 0, {0.0f, -6.0f});
    Piece(ThemeId(1), 5, 1, {2.0f, -6.0f});
    EXPECT_EQ(level->GetItemsOfTheme(ThemeId(1)), (std::vector<int>{3, 5, 5}));

    EXPECT_EQ(LevelController::ExtractNumber("abc_12"), 12);
    EXPECT_EQ(LevelController::ExtractNumber("abc"), 1);

    // A level-2 piece (4 units) into a queue of 30: four insertions between 4 and 11.
    FakeThemeBox& box = Box(1);
    box.queue = std::vector<int>(30, 0);
    level->AddBackToTheme(ThemeId(2), ThemeId(2) + "_9", 4);
    ASSERT_EQ(box.queue.size(), 34u);
    // Each insertion lands at 4 to 11 and may push earlier ones back by one.
    for (std::size_t i = 0; i < box.queue.size(); ++i) {
        if (box.queue[i] == 9) {
            EXPECT_GE(i, 4u);
            EXPECT_LE(i, 14u);
        }
    }
    EXPECT_EQ(std::count(box.queue.begin(), box.queue.end(), 9), 4);
    // A theme without a box: the first box receives the units.
    const std::size_t firstBefore = Box(0).queue.size();
    level->AddBackToTheme(ThemeId(5), ThemeId(5) + "_2", 1);
    EXPECT_EQ(Box(0).queue.size(), firstBefore + 1);
}

TEST_F(LevelPlayTest, HintsFollowTheirPriorities) {
    BuildWithBoxes({1, 2});
    level->OnIngameInteract(true);
    Seconds(3.1);  // no pieces: the best clickable box
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->motion, FakeHintHand::Motion::Point);

    // An equal pair wins over a box.
    Item& a = Piece(ThemeId(2), 1, 0, {-2.0f, -6.0f});
    Piece(ThemeId(1), 2, 0, {0.0f, -6.0f});
    Item& b = Piece(ThemeId(2), 1, 0, {2.0f, -6.0f});
    level->OnIngameInteract(true);
    EXPECT_EQ(Hand(), nullptr);
    Seconds(3.1);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->motion, FakeHintHand::Motion::Move);
    // The hand took the pieces' places when it showed; a piece that has not gone to sleep
    // yet may still creep by a hair since.
    EXPECT_LT(Distance(Hand()->from, a.transform().position()), 1e-3f);
    EXPECT_LT(Distance(Hand()->to, b.transform().position()), 1e-3f);

    // A Done box wins over the pair.
    Box(1).state = BoxState::Done;
    level->OnIngameInteract(true);
    Seconds(3.1);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->motion, FakeHintHand::Motion::Point);
    EXPECT_EQ(Hand()->to, Box(1).BoxPosition());

    // Hints off: the hand goes and no timer starts.
    FakeHintHand* shown = Hand();
    player->hintHandOn = false;
    level->OnIngameInteract(true);
    EXPECT_TRUE(shown->hidden);
    EXPECT_FALSE(level->IsHintTimerRunning());
}

TEST_F(LevelPlayTest, TogglingHintsFollowsTheNewSettingWhateverTheHandlerOrder) {
    BuildWithBoxes({1});
    // The setting's owner flips it in a handler registered after the controller's.
    EventDispatcher::RegisterListener(
        this, EventList::GamePlay::TOGGLE_HINT_SETTINGS,
        EventDispatcher::Callback([this] { player->hintHandOn = !player->hintHandOn; }));
    level->OnIngameInteract(true);
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::TOGGLE_HINT_SETTINGS);  // off
    Seconds(3.5);
    EXPECT_FALSE(player->hintHandOn);
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_FALSE(level->IsHintTimerRunning());
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::TOGGLE_HINT_SETTINGS);  // on
    Seconds(3.5);
    EXPECT_NE(Hand(), nullptr);
    EventDispatcher::RemoveListenersOf(this);
}

TEST_F(LevelPlayTest, BoxHintPicksTheMostUnitsTiesToTheEarlierBox) {
    BuildWithBoxes({1, 2, 3});
    Piece(ThemeId(2), 1, 1, {-2.0f, -6.0f});  // 2 units
    Piece(ThemeId(3), 2, 0, {0.0f, -6.0f});   // 1
    Piece(ThemeId(3), 3, 0, {2.0f, -6.0f});   // 1
    level->OnIngameInteract(true);
    Seconds(3.1);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->to, Box(1).BoxPosition());
    // A box that cannot be clicked is never chosen.
    Box(1).clickable = false;
    Box(2).transform().SetPosition({4.0f, 8.0f, 0.0f});
    level->OnIngameInteract(true);
    Seconds(3.1);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->to, Box(2).BoxPosition());
}

TEST_F(LevelPlayTest, HintDelayIsThreeSecondsBeforeTheFirstDecoratedThemeThenTen) {
    BuildWithBoxes({1});
    level->OnIngameInteract(true);
    Seconds(2.8);
    EXPECT_EQ(Hand(), nullptr);
    Seconds(0.4);
    EXPECT_NE(Hand(), nullptr);
    player->decoratedCollectionCount = 1;
    level->OnIngameInteract(true);
    Seconds(9.8);
    EXPECT_EQ(Hand(), nullptr);
    Seconds(0.4);
    EXPECT_NE(Hand(), nullptr);
}

TEST_F(LevelPlayTest, ThemeJumpsResetTheBoardOrRejectBadArguments) {
    BuildWithBoxes({1, 2});
    Piece(ThemeId(1), 1, 0, {0.0f, -6.0f});
    const std::size_t count = catalogue->runtimeThemeList.size();

    level->CheatSpawnThemeBox(std::string("x"));
    level->CheatSpawnThemeBox(-1);
    level->CheatSpawnThemeBox(static_cast<int>(count));
    EXPECT_EQ(flyTexts, (std::vector<std::string>{"Incorrect themeId", "Incorrect number",
                                                  "Incorrect number"}));
    EXPECT_EQ(level->ThemeBoxes().size(), 2u);
    EXPECT_EQ(level->Items().size(), 1u);

    // Far past the end: clamped to the last theme, every theme before it decorated.
    level->UnlockThemeUntil(999);
    EXPECT_TRUE(level->Items().empty());
    Seconds(0.5);
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(count - 1)});
    for (std::size_t i = 0; i + 1 < count; ++i) {
        EXPECT_EQ(player->GetCollectionState(ThemeId(i)), CollectionState::Decorated) << i;
    }
    EXPECT_EQ(player->decoratedCollectionCount, 0);

    level->UnlockThemeUntil(0);
    Seconds(0.5);
    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(0)});
}

TEST_F(LevelPlayTest, CheatCompleteFinishesTheFirstOpenBoxAndItsPieces) {
    BuildWithBoxes({1, 2, 3});
    Box(0).state = BoxState::Lock;
    Box(1).state = BoxState::Done;
    Piece(ThemeId(3), 1, 0, {0.0f, -6.0f});
    Piece(ThemeId(2), 1, 0, {2.0f, -6.0f});
    level->CheatCompleteThemeBox();
    EXPECT_EQ(Box(2).state, BoxState::Done);
    EXPECT_TRUE(Box(2).queue.empty());
    ASSERT_EQ(level->Items().size(), 1u);
    EXPECT_EQ(level->Items().front()->ThemeId(), ThemeId(2));
    Seconds(0.5);
    EXPECT_EQ(level->ThemeBoxes().size(), 4u);  // one more box by the next-collection rule

    // Only locked or Done boxes: nothing happens.
    Box(3).state = BoxState::Done;
    const std::size_t items = level->Items().size();
    level->CheatCompleteThemeBox();
    Seconds(0.5);
    EXPECT_EQ(level->ThemeBoxes().size(), 4u);
    EXPECT_EQ(level->Items().size(), items);
}

TEST_F(LevelPlayTest, MergeAllPossibleDoesOnePassOverTheList) {
    BuildWithBoxes({1});
    Item& first = Piece(ThemeId(1), 1, 0, {-2.0f, -6.0f});
    Piece(ThemeId(1), 1, 0, {0.0f, -6.0f});
    Item& third = Piece(ThemeId(1), 1, 1, {2.0f, -6.0f});
    level->MergeAllPossible(true);
    // The first two merge; the level-1 piece moved into the removed place is not compared.
    ASSERT_EQ(level->Items().size(), 2u);
    EXPECT_EQ(level->Items()[0], &first);
    EXPECT_EQ(level->Items()[1], &third);
    EXPECT_EQ(first.ItemLevel(), 1);
    EXPECT_EQ(third.ItemLevel(), 1);
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// The merge push is the board's (from the game module configuration), not the defaults.
TEST_F(LevelPlayTest, PiecesPushWithTheBoardsMergePush) {
    BuildWithBoxes({1});
    level->pushRadius = 3.0f;
    level->pushForceOnMerge = 6.0f;
    Item& merged = Piece(ThemeId(1), 1, 0, {0.0f, -6.0f});
    Item& near = Piece(ThemeId(1), 2, 0, {2.0f, -6.0f});
    Item& far = Piece(ThemeId(1), 3, 0, {-4.5f, -6.0f});
    EXPECT_FLOAT_EQ(near.pushRadius, 3.0f);
    EXPECT_FLOAT_EQ(near.pushForceOnMerge, 6.0f);
    Frames(1);
    near.rb2D->SetVelocity({0.0f, 0.0f});
    far.rb2D->SetVelocity({0.0f, 0.0f});
    merged.PushAwayOtherItems();
    EXPECT_GT(near.rb2D->velocity().x, 0.0f) << "inside the board's radius";
    EXPECT_FLOAT_EQ(far.rb2D->velocity().x, 0.0f) << "beyond the board's radius of 3";
}

}  // namespace
}  // namespace kyv::test
