/*
 * Checks how CollectionConfig builds its live theme list from one of two authored orders, slots
 * downloaded themes into it, and answers which theme comes next. A test fills the authored lists
 * and the live list with Build, then changes what the answers depend on: player states in the
 * Pool, and the boxed set, which config reads through the callback installed in SetUp. Some
 * queries also write states into the player, so tests look at collectionStateDict as well as at
 * the result.
 */
#include "game/board/catalogue/CollectionConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/board/catalogue/CatalogueFixture.h"

namespace kyv::test {
namespace {

using Names = std::vector<std::string>;

// Adds nothing to the base; TEST_F takes the suite name from a class.
class CollectionConfigTest : public CatalogueFixture {};

TEST_F(CollectionConfigTest, InitRuntimeListCopiesTheChosenOrderAndLogsTheFlag) {
    Build(3);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "InitRuntimeList: False"));
    EXPECT_EQ(LiveIds(), (Names{"t0", "t1", "t2"}));
    EXPECT_TRUE(config.IsNewThemeAdded());
    // Lowered so that the check after the next call proves that InitRuntimeList raises it again.
    config.SetIsNewThemeAdded(false);
    config.InitRuntimeList(true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "InitRuntimeList: True"));
    // Build(3) gives t0, t1 and t2 the second orders 10, 30 and 20, which sort to t0, t2, t1.
    EXPECT_EQ(LiveIds(), (Names{"t0", "t2", "t1"}));
    EXPECT_TRUE(config.IsNewThemeAdded());
    // A copy: growing the live list leaves the authored list alone.
    config.AddToRuntimeTheme(Theme("d", 99, 99));
    EXPECT_EQ(config.orderedThemeListV2.size(), 3u);
    EXPECT_EQ(config.FetchedThemeCount(), 1);
}

TEST_F(CollectionConfigTest, DownloadedThemesGoBehindEqualOrdersAndLogTheirIndex) {
    struct Case {
        int order;
        Names live;
        const char* line;
    };
    // The live orders are 10, 20 and 30. A new theme goes in front of the first larger order, so
    // 20 lands behind t1 at index 2. With no larger order, as for 99, it is appended and the log
    // shows -1 instead of 3.
    const Case cases[] = {
        {99, {"t0", "t1", "t2", "d"}, "Add Theme: d at -1 in runtimeList"},
        {20, {"t0", "t1", "d", "t2"}, "Add Theme: d at 2 in runtimeList"},
        {15, {"t0", "d", "t1", "t2"}, "Add Theme: d at 1 in runtimeList"},
        {5, {"d", "t0", "t1", "t2"}, "Add Theme: d at 0 in runtimeList"},
    };
    for (const Case& c : cases) {
        // Build appends to the authored lists, so without a new config the themes of the previous
        // case would stay in them.
        config = CollectionConfig{};
        log.Clear();
        Build(3);
        config.SetIsNewThemeAdded(false);
        config.AddToRuntimeTheme(Theme("d", c.order, 0));
        EXPECT_EQ(LiveIds(), c.live) << c.order;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.line)) << c.order;
        EXPECT_TRUE(config.IsNewThemeAdded());
    }
}

TEST_F(CollectionConfigTest, ThemeAlreadyListedIsNotAddedOrLogged) {
    Build(2);
    // Build logs a line of its own through InitRuntimeList, so the log has to be cleared after it
    // for the empty check to hold.
    log.Clear();
    config.SetIsNewThemeAdded(false);
    // The id decides: order 5 would put a new theme in front, yet the listed t1 keeps its place.
    config.AddToRuntimeTheme(Theme("t1", 5, 5));
    EXPECT_EQ(LiveIds(), (Names{"t0", "t1"}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(config.IsNewThemeAdded());
}

TEST_F(CollectionConfigTest, SecondOrderSetSortsDownloadedThemesByTheirSecondOrder) {
    Pool::Get<Game>()->themeOrderV2 = true;
    Build(3);  // order set 2: t0 10, t2 20, t1 30
    // Build made the live list from order set 1. The argument here picks the list to copy, while
    // the Game flag picks the order that AddToRuntimeTheme compares.
    config.InitRuntimeList(true);
    // By first order, 99 would go last; by second order, 25 falls between t2 (20) and t1 (30), at
    // index 2.
    config.AddToRuntimeTheme(Theme("d", 99, 25));
    EXPECT_EQ(LiveIds(), (Names{"t0", "t2", "d", "t1"}));
    EXPECT_TRUE(log.Contains("Add Theme: d at 2 in runtimeList"));
}

TEST_F(CollectionConfigTest, AvailableThemesSkipTheFirstDecoratedAndBoxedAndRecordLock) {
    Build(5);
    Decorate("t2");
    boxed = {"t3"};
    EXPECT_EQ(Ids(config.GetAvailableThemeList()), (Names{"t1", "t4"}));
    EXPECT_EQ(player().collectionStateDict.count("t0"), 0u);
    // The boxed t3 is left out of the answer but still gets its Lock entry, while the skipped t0
    // above gets none.
    for (const char* id : {"t1", "t3", "t4"}) {
        ASSERT_EQ(player().collectionStateDict.count(id), 1u) << id;
        EXPECT_EQ(player().collectionStateDict.find(id)->second, CollectionState::Lock) << id;
    }
}

TEST_F(CollectionConfigTest, LoopThemesSkipTheFirstRecentAndBoxedWhateverTheirState) {
    Build(5);
    Decorate("t1");
    boxed = {"t4"};
    // t0 is first, t2 recent and t4 boxed. The decorated t1 stays, unlike in
    // GetAvailableThemeList.
    EXPECT_EQ(Ids(config.GetThemeListLoop({"t2"})), (Names{"t1", "t3"}));
}

TEST_F(CollectionConfigTest, NextCollectionIsTheFirstUndecoratedThemeWithoutBoxEvenTheFirst) {
    Build(4);
    EXPECT_EQ(config.GetNextCollection()->id, "t0");
    EXPECT_EQ(player().collectionStateDict.find("t0")->second, CollectionState::Unlock);
    // The scan stops at its answer: later themes get no state yet.
    EXPECT_EQ(player().collectionStateDict.count("t1"), 0u);
    boxed = {"t0"};
    Decorate("t1");
    EXPECT_EQ(config.GetNextCollection()->id, "t2");
}

TEST_F(CollectionConfigTest, WhenAllAreDecoratedOrBoxedItDrawsAFreeThemeButNeverTheLast) {
    Build(4);
    for (const char* id : {"t0", "t1", "t2", "t3"}) {
        Decorate(id);
    }
    boxed = {"t1"};
    std::set<std::string> drawn;
    // A fixed seed makes the 200 draws repeatable.
    eng::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        drawn.insert(config.GetNextCollection()->id);
    }
    // t1 has a box and t3 is last, which leaves t0 and t2, and both have to turn up.
    EXPECT_EQ(drawn, (std::set<std::string>{"t0", "t2"}));
}

TEST_F(CollectionConfigTest, NextCollectionIsNoneWhenEveryDrawableThemeHasABox) {
    Build(3);
    for (const char* id : {"t0", "t1", "t2"}) {
        Decorate(id);
    }
    boxed = {"t0", "t1"};  // only the last theme is free, and it is never drawn
    EXPECT_EQ(config.GetNextCollection(), nullptr);
    config.runtimeThemeList.clear();
    EXPECT_EQ(config.GetNextCollection(), nullptr);
}

TEST_F(CollectionConfigTest, ThemeDataFallsBackToTheFirstWithoutRememberingTheFallback) {
    Build(3);
    EXPECT_EQ(config.GetThemeData("t2")->id, "t2");
    // If this fallback to t0 were remembered under "late", the lookup after the theme is added
    // would still give t0.
    EXPECT_EQ(config.GetThemeData("late")->id, "t0");
    config.AddToRuntimeTheme(Theme("late", 99, 99));
    EXPECT_EQ(config.GetThemeData("late")->id, "late");
    // Exact answers stay remembered, even when the live list is rebuilt without the theme.
    config.runtimeThemeList.clear();
    EXPECT_EQ(config.GetThemeData("t2")->id, "t2");
    // t1 was not asked for before, and the emptied list has no first theme to fall back on.
    EXPECT_EQ(config.GetThemeData("t1"), nullptr);
}

TEST_F(CollectionConfigTest, ThemeIndexCountsFromTheEndOfTheList) {
    Build(4);
    EXPECT_EQ(config.ThemeIndex(), 3);
    EXPECT_FLOAT_EQ(config.ThemePos(), 1.0f);
    Decorate("t0");
    Decorate("t1");
    // The first undecorated theme is now t2, at place 2 of four, so counted from the end it is 4 -
    // 1 - 2 = 1.
    EXPECT_EQ(config.ThemeIndex(), 1);
    EXPECT_FLOAT_EQ(config.ThemePos(), 0.75f);
    Decorate("t2");
    EXPECT_EQ(config.ThemeIndex(), 0);
    Decorate("t3");
    // With no undecorated theme left the index stays at 0 and does not drop to -1.
    EXPECT_EQ(config.ThemeIndex(), 0);
    EXPECT_FLOAT_EQ(config.ThemePos(), 0.0f);
    // The plain read records nothing.
    player().collectionStateDict.clear();
    config.ThemeIndex();
    EXPECT_TRUE(player().collectionStateDict.empty());
}

TEST_F(CollectionConfigTest, IndexLookUps) {
    Build(3);
    auto outsider = Theme("x", 1, 1);
    EXPECT_EQ(config.GetThemeIndex(config.runtimeThemeList[2].get()), 2);
    EXPECT_EQ(config.GetThemeIndex(outsider.get()), -1);
    EXPECT_TRUE(config.IsFirstTheme(config.runtimeThemeList[0].get()));
    // Order 1 is lower than that of t0, but a theme outside the live list does not count as first.
    EXPECT_FALSE(config.IsFirstTheme(outsider.get()));
    EXPECT_TRUE(config.IsThemeLoaded("t1"));
    EXPECT_FALSE(config.IsInRuntimeList("x"));
    EXPECT_EQ(config.FirstTheme()->id, "t0");
}

}  // namespace
}  // namespace kyv::test
