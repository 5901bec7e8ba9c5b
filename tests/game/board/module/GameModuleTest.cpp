/*
 * Raises game events at a GameModule and checks what comes out: one ordered journal of analytics
 * names and raised events, the player's record, and the module's save data. SetUp builds the scene
 * with an event controller, a recording analytics hub and a level controller, but no module.
 * Module() adds it on the first call, so a test can still change the config or the scene before
 * that. A typical test notes the journal's size as a mark, raises an event and compares
 * Since(mark) with the expected names, which keeps setup traffic out of the comparison.
 */
#include "game/board/module/GameModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/level/LevelController.h"
#include "game/board/level/LevelData.h"
#include "game/board/module/LevelConfig.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/lives/LifeModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"
#include "tests/game/services/RecordingAnalyticsHub.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using Journal = std::vector<std::string>;

// The analytics road as the services hub receives it.
using RecordingAnalytics = KYV::test::RecordingAnalyticsHub;

// An absent key gives T{}, so a check for false or 0 also passes when the parameter was never
// pushed. A value stored under another type makes std::get throw, which fails the test.
template <typename T>
T AnyParam(const KYV::AnalyticEventData& event, const std::string& key) {
    const auto* value = event.Find(key);
    return value != nullptr ? std::get<T>(*value) : T{};
}

class GameModuleTest : public test::ProcessStateTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The clock is frozen before anything is built, so tick values can be compared exactly. The
    // data source is set before a module can ask for its save data.
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::Clock::FreezeLocal({2025, 6, 1, 10, 0, 0});
        ModuleDataSource::Set(data_);
        app_ = std::make_unique<eng::Application>();
        eng::Scene& scene = app_->scene();
        eng::GameObject& host = scene.CreateGameObject("Host");
        host.AddComponent<KYV::EventController>();
        analytics = &scene.CreateGameObject("Analytics").AddComponent<RecordingAnalytics>();
        analytics->onPush = [this](const std::string& name) { journal.push_back(name); };
        analytics->LocateController();
        level = &scene.CreateGameObject("LevelController").AddComponent<LevelController>();
        level->LocateGroup();
        // These listeners are registered before the module exists, and the expected journals put
        // NEW_GAME ahead of whatever the module adds in answer. The lambda copies the pointer and
        // not the text, so the names must outlive the listeners.
        for (const char* name :
             {EventList::SAVE_DATA, EventList::GamePlay::NEW_GAME, EventList::UI::SHOW_SCREEN_HOME,
              EventList::GamePlay::ON_LEVEL_CREATED}) {
            EventDispatcher::RegisterListener(
                this, name, EventDispatcher::Callback([this, name] { journal.push_back(name); }));
        }
        config->moduleName = GameModule::kTypeName;
        config->levelConfig = std::make_shared<LevelConfig>();
        // Even positions, counted from 1, are Hard: the win test plays level 2 and expects Hard.
        for (int i = 1; i <= 30; ++i) {
            auto data = std::make_shared<LevelData>();
            data->difficulty = i % 2 == 0 ? LevelDifficulties::Hard : LevelDifficulties::Normal;
            config->levelConfig->listLevels.push_back(data);
        }
    }
    // The listeners capture this fixture, so they go first. The application is destroyed while the
    // clock is still frozen and before the base class tears down its own state.
    void TearDown() override {
        EventDispatcher::RemoveListenersOf(this);
        app_.reset();
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }

    // Later calls return the same module, even in a test that loops over cases, so state left by
    // one case is still there in the next.
    GameModule& Module() {
        if (module_ == nullptr) {
            module_ = &app_->scene().CreateGameObject("_KYV.GameModule").AddComponent<GameModule>();
            module_->Init(config);
            // The services table test reads the filled lists right after Module() returns, so this
            // frame must have completed the module's start work.
            app_->RunFrame(kFrame);
        }
        return *module_;
    }
    // The count is written after Init, so it replaces whatever Init put there. The scene owns the
    // component, and the returned reference lets a test change the count later.
    LifeModule& Lives(int count) {
        auto& lives = app_->scene().CreateGameObject("_KYV.LifeModule").AddComponent<LifeModule>();
        lives.Init(std::make_shared<LifeModuleConfig>());
        lives.saveData()->currentLife = count;
        return lives;
    }
    static void Raise(const char* name) { EventDispatcher::RaiseEvent(nullptr, name); }
    // The journal from `from` on.
    Journal Since(std::size_t from) const { return {journal.begin() + from, journal.end()}; }
    static PlayerSecret& Player() { return *Pool::Get<PlayerSecret>(); }

    // Module() hands this same object to the module. The back-to-home test changes it between
    // cases and relies on the module reading the new value.
    std::shared_ptr<GameModuleConfig> config = std::make_shared<GameModuleConfig>();
    // Pushed analytics names and raised events share this list, which is what makes their relative
    // order testable.
    Journal journal;
    // This pointer and the next do not own their components. The scene does, so both dangle once
    // TearDown resets the application.
    RecordingAnalytics* analytics = nullptr;
    LevelController* level = nullptr;

  private:
    std::shared_ptr<InMemoryModuleDataSource> data_ = std::make_shared<InMemoryModuleDataSource>();
    std::unique_ptr<eng::Application> app_;
    // Not cleared when a test destroys the module, so such a test must not call Module() again.
    GameModule* module_ = nullptr;

  protected:
    eng::Application& app() { return *app_; }
};

// No NEW_GAME is raised by hand here: applying the configuration makes the module start the first
// game itself.
TEST_F(GameModuleTest, TheFirstGameOfAFreshPlayerReportsBuildsTheBoardAndSavesInOrder) {
    GameModule& module = Module();
    Player().session = 1;
    module.OnApplyAbAndRemoteConfig();

    // SAVE_DATA appears twice, once before the board is created and once after it.
    EXPECT_EQ(journal, (Journal{"GamePlay.NEW_GAME", "play_level_first_time", "play_level",
                                "play_level_1", "SAVE_DATA", "ON_LEVEL_CREATED", "SAVE_DATA"}));
    EXPECT_EQ(level->CurrentState(), LevelStates::Value::Gameplay);
    EXPECT_EQ(analytics->properties,
              (std::vector<std::pair<std::string, std::string>>{{"Level", "1"}}));
    EXPECT_EQ(AnyParam<int>(*analytics->Last("play_level"), "level"), 1);
    EXPECT_EQ(Player().countPlayLevel, 1);
    EXPECT_EQ(Player().levelFirstTime, 1);
    EXPECT_EQ(Player().sessionStartLevel, 1);
    // The whole text is compared, so field names and their order count as part of the save format.
    // Item1 holds the level just played; the pause ticks stay 0 because the application was never
    // paused.
    EXPECT_EQ(module.GetSaveData()->GetValue(),
              R"({"isInit":true,"levelPlayCount":{"Item1":1,"Item2":0},)"
              R"("isInGameLastSession":true,"lastPauseAppTicks":0,"Key":"_KYV.GameModule"})");
}

TEST_F(GameModuleTest, ANewGameAtTheSameLevelCountsItWithoutFirstTimeEvents) {
    GameModule& module = Module();
    Raise(EventList::GamePlay::NEW_GAME);
    // A value other than 0 makes a reset of the count part visible: {1, 4} must survive the second
    // game.
    module.Save()->levelPlayCount.Item2 = 4;
    Player().level = 1;
    const std::size_t mark = journal.size();
    Raise(EventList::GamePlay::NEW_GAME);

    EXPECT_EQ(Since(mark), (Journal{"GamePlay.NEW_GAME", "play_level", "play_level_1", "SAVE_DATA",
                                    "ON_LEVEL_CREATED", "SAVE_DATA"}));
    EXPECT_EQ(Player().countPlayLevel, 2);
    EXPECT_EQ(module.Save()->levelPlayCount, (IntPair{1, 4})) << "the count part is kept";
    // The one property comes from the first game; repeating the level pushes no second one.
    EXPECT_EQ(analytics->properties.size(), 1u);
}

// Each case uses a level different from the one before, so each counts as a first time. The plain
// first-time event is therefore expected throughout, while its numbered form needs the table.
TEST_F(GameModuleTest, NumberedLevelEventsFollowTheDecimalRuleOrTheEventTable) {
    struct Case {
        int level;
        bool numbered;
        bool numberedFirstTime;
    };
    GameModule& module = Module();
    module.m_ListLevelAttribution = {25};
    module.m_ListLevelFirstTimeAttribution = {3, 25};
    // By the rule, 1, 3, 9 and 10 are numbered, then tens such as 20 and 90, then hundreds such as
    // 300 and 1000; 1100 is a round hundred but lies past the end. 25 passes through the list
    // alone, and its neighbour 26 fails. The rule does not reach the first-time form: level 1 has
    // no numbered one, level 3 has it from its list.
    const Case cases[] = {{1, true, false},    {3, true, true},     {9, true, false},
                          {10, true, false},   {11, false, false},  {20, true, false},
                          {25, true, true},    {26, false, false},  {90, true, false},
                          {300, true, false},  {301, false, false}, {1000, true, false},
                          {1100, false, false}};
    for (const Case& c : cases) {
        Player().level = c.level;
        const std::size_t mark = journal.size();
        Raise(EventList::GamePlay::NEW_GAME);
        const Journal seen = Since(mark);
        // Whole names are compared, so play_level_10 does not count as play_level_1.
        const auto has = [&seen](const std::string& name) {
            return std::find(seen.begin(), seen.end(), name) != seen.end();
        };
        EXPECT_EQ(has("play_level_" + std::to_string(c.level)), c.numbered) << c.level;
        EXPECT_EQ(has("play_level_first_time_" + std::to_string(c.level)), c.numberedFirstTime)
            << c.level;
        EXPECT_TRUE(has("play_level_first_time")) << "a new level is a first time: " << c.level;
        EXPECT_EQ(analytics->properties.back().second, std::to_string(c.level));
    }
}

// Both passes raise LEVEL_WIN; what differs is the level controller's state, and that alone
// decides the result and the added level.
TEST_F(GameModuleTest, AnEndedLevelAddsALevelOnlyInTheWinState) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "in play");
        Module();
        // The level is set back to 2 in each pass because both passes share one player record.
        Player().level = 2;
        Raise(EventList::GamePlay::NEW_GAME);
        EXPECT_EQ(level->IngameLevelDifficulty(), LevelDifficulties::Hard);
        if (win) {
            level->SetState(LevelStates::Value::Win);
        }
        const std::size_t mark = journal.size();
        Raise(EventList::GamePlay::LEVEL_WIN);

        EXPECT_EQ(Since(mark), (Journal{"SAVE_DATA", "game_over", "play_level_detail"}));
        EXPECT_EQ(Player().level, win ? 3 : 2);
        EXPECT_EQ(AnyParam<bool>(*analytics->Last("game_over"), "result"), win);
        // Reports the level that was played: still 2 after a win has moved the player on to 3.
        EXPECT_EQ(AnyParam<int>(*analytics->Last("game_over"), "level"), 2);
        const KYV::AnalyticEventData& detail = *analytics->Last("play_level_detail");
        EXPECT_EQ(AnyParam<bool>(detail, "result"), win);
        EXPECT_EQ(AnyParam<std::string>(detail, "level_type"), "hard");
        EXPECT_FALSE(Module().Save()->isInGameLastSession) << "a win ends the game";
    }
}

// Unlike LEVEL_WIN, a loss keeps the in-game flag set, and the level stays the same.
TEST_F(GameModuleTest, ALostLevelLeavesTheGameShowing) {
    GameModule& module = Module();
    Raise(EventList::GamePlay::NEW_GAME);
    Raise(EventList::GamePlay::LEVEL_LOSE);
    EXPECT_TRUE(module.Save()->isInGameLastSession);
    EXPECT_EQ(Player().level, 1);
    EXPECT_FALSE(AnyParam<bool>(*analytics->Last("game_over"), "result"));
}

// The comparison is strict. At level 3 a threshold of 2 leads home, since 3 > 2, while a threshold
// of 3 starts the next game.
TEST_F(GameModuleTest, ALevelEndGoesHomeOnlyPastTheBackToHomeLevel) {
    struct Case {
        int backToHome;
        const char* next;
    };
    for (const Case c : {Case{2, "UI.SHOW_SCREEN_HOME"}, Case{3, "GamePlay.NEW_GAME"}}) {
        config->levelEnableBackToHome = c.backToHome;
        Module();
        Player().level = 3;
        const std::size_t mark = journal.size();
        Raise(EventList::GamePlay::LEVEL_END);
        // front() on an empty journal is undefined, so this has to stop the test first.
        ASSERT_FALSE(Since(mark).empty());
        EXPECT_EQ(Since(mark).front(), c.next) << c.backToHome;
    }
}

// One life serves both requests, so the count is still above zero when the second is raised.
// Without a life the two differ: a restart goes home, a try to play raises nothing that the
// journal records.
TEST_F(GameModuleTest, RestartAndTryPlayStartAGameOnlyWithALife) {
    Module();
    LifeModule& lives = Lives(1);
    for (const char* ask :
         {EventList::GamePlay::LEVEL_RESTART, EventList::GamePlay::TRY_PLAY_NEW_GAME}) {
        const std::size_t mark = journal.size();
        Raise(ask);
        EXPECT_EQ(Since(mark).front(), "GamePlay.NEW_GAME") << ask;
    }
    lives.saveData()->currentLife = 0;
    std::size_t mark = journal.size();
    Raise(EventList::GamePlay::LEVEL_RESTART);
    EXPECT_EQ(Since(mark), (Journal{"UI.SHOW_SCREEN_HOME"}));
    mark = journal.size();
    Raise(EventList::GamePlay::TRY_PLAY_NEW_GAME);
    EXPECT_TRUE(Since(mark).empty()) << "no game without a life (the refill popup instead)";
}

TEST_F(GameModuleTest, InterstitialMilestonesAreReportedOnlyForListedCounts) {
    Module().ListEventInterAttribution = {5, 10};
    struct Case {
        KYV::EventParam param;
        const char* expected;
    };
    // The type matters as well as the number: 5 as std::int64_t matches the list, 5 as int does
    // not. A null expected name stands for an empty journal.
    const Case cases[] = {
        {KYV::EventParam({}, std::int64_t{5}), "inter_5"},
        {KYV::EventParam({}, std::int64_t{10}), "inter_10"},
        {KYV::EventParam({}, std::int64_t{6}), nullptr},
        {KYV::EventParam({}, 5), nullptr},  // not the 64-bit count
        {KYV::EventParam(), nullptr},
    };
    for (const Case& c : cases) {
        const std::size_t mark = journal.size();
        // This event goes through KYV::EventController, the component SetUp puts on the host
        // object, and not through EventDispatcher as in Raise.
        KYV::EventController::RaiseEvent(EventList::Service::PUSH_SHOW_INTER, c.param);
        EXPECT_EQ(Since(mark), c.expected ? Journal{c.expected} : Journal{});
    }
}

TEST_F(GameModuleTest, TheSessionStateFollowsHomeQuitAndTheAppsPauses) {
    GameModule& module = Module();
    Raise(EventList::GamePlay::NEW_GAME);
    EXPECT_TRUE(module.LastSession().isInGameLastSession);
    Raise(EventList::UI::ON_SCREEN_HOME_SHOW);
    EXPECT_FALSE(module.LastSession().isInGameLastSession);
    Raise(EventList::GamePlay::NEW_GAME);
    Raise(EventList::GamePlay::LEVEL_QUIT);
    EXPECT_FALSE(module.LastSession().isInGameLastSession);

    // With the clock frozen, this reads the same tick the module stores when the pause follows.
    const std::int64_t pausedAt = TimeUtils::NowTicks();
    app().SetPaused(true);
    EXPECT_EQ(module.LastSession().lastPauseAppTicks, pausedAt);
    // Moving the clock separates the two rules: resuming must leave the old stamp, while quitting
    // writes a new one, 90 seconds later.
    eng::Clock::AdvanceSeconds(90);
    app().SetPaused(false);
    EXPECT_EQ(module.LastSession().lastPauseAppTicks, pausedAt) << "resuming keeps the time";
    Raise(EventList::APPLICATION_QUIT);
    EXPECT_EQ(module.Save()->lastPauseAppTicks, pausedAt + 90 * eng::kTicksPerSecond);
}

TEST_F(GameModuleTest, ANewGameLaysTheJarOutAgainAndASkipEndsTheLevelThroughTheField) {
    auto& field = app().scene().CreateGameObject("GamePlay").AddComponent<GamePlayGroup>();
    field.LocateGroup();
    GameModule& module = Module();
    // Set by hand so that the new game has something to clear.
    field.isDoneSetupWall = true;
    Raise(EventList::GamePlay::NEW_GAME);
    EXPECT_FALSE(field.isDoneSetupWall) << "the walls are laid out again";

    const std::size_t mark = journal.size();
    // A skip leaves the same three entries as LEVEL_WIN and also ends the session's game.
    Raise(EventList::GamePlay::LEVEL_SKIP);
    EXPECT_EQ(Since(mark), (Journal{"SAVE_DATA", "game_over", "play_level_detail"}));
    EXPECT_FALSE(module.Save()->isInGameLastSession);
}

// Two raises show a real flip; a handler that simply cleared the flag would pass the first check
// and fail the second.
TEST_F(GameModuleTest, TheHintSettingFlipsThePlayersFlag) {
    Module();
    Player().hintHandOn = true;
    Raise(EventList::GamePlay::TOGGLE_HINT_SETTINGS);
    EXPECT_FALSE(Player().hintHandOn);
    Raise(EventList::GamePlay::TOGGLE_HINT_SETTINGS);
    EXPECT_TRUE(Player().hintHandOn);
}

// Level 5 is asked of a list of two. The exception passes through the event call to whoever raised
// it, and the in-game flag must still be false, so it may not be set before the level is found.
TEST_F(GameModuleTest, ALevelTheListLacksStopsTheNewGameBeforeTheBoardIsBuilt) {
    config->levelConfig->listLevels.resize(2);
    GameModule& module = Module();
    Player().level = 5;
    EXPECT_THROW(Raise(EventList::GamePlay::NEW_GAME), std::out_of_range);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ON_LEVEL_CREATED"), 0);
    EXPECT_FALSE(module.Save()->isInGameLastSession);
}

// The hub and its table must be in place before Module() is called, since the lists are filled
// during that call. The number at the end of a row is what gets stored. play_level_first_time_2
// also begins with play_level_, yet it must land in the first-time list alone.
TEST_F(GameModuleTest, TheAnalyticsTableOfTheServicesConfigurationFillsTheListsAtStart) {
    auto& hub = app().scene().CreateGameObject("Services").AddComponent<KYV::ServicesController>();
    hub.config = std::make_shared<KYV::ServicesConfig>();
    hub.config->attributionEventConfig = std::make_shared<KYV::AttributionEventConfig>();
    for (const char* row : {"play_level_25", "play_level_first_time_2", "inter_3"}) {
        hub.config->attributionEventConfig->listData.push_back({row, {}});
    }
    hub.LocateController();
    GameModule& module = Module();
    EXPECT_EQ(module.m_ListLevelAttribution, std::vector<int>{25});
    EXPECT_EQ(module.m_ListLevelFirstTimeAttribution, std::vector<int>{2});
    EXPECT_EQ(module.ListEventInterAttribution, std::vector<int>{3});
}

TEST_F(GameModuleTest, ADestroyedModuleNoLongerAnswers) {
    GameModule& module = Module();
    app().scene().Destroy(module.gameObject());
    // The frame lets the destruction take effect; the module reference must not be used after it.
    app().RunFrame(kFrame);
    Player().hintHandOn = true;
    const std::size_t mark = journal.size();
    Raise(EventList::GamePlay::TOGGLE_HINT_SETTINGS);
    // A live module would answer this with either the home screen or a new game, and both are
    // journalled, so an empty journal shows that its handler is gone.
    Raise(EventList::GamePlay::LEVEL_END);
    EXPECT_TRUE(Player().hintHandOn);
    EXPECT_TRUE(Since(mark).empty());
}

}  // namespace
}  // namespace kyv
