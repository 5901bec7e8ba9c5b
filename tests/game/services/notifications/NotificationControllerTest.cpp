/*
 * Checks when notifications are enabled, when permission is asked for and when the pending set is
 * replaced. The controller reads the player's decorated themes and, from two on, enables the
 * component, which works through a recording back-end. The log then shows "init" for enabling,
 * "auth" for a permission request, and "cancel" followed by "schedule" entries for a pause or
 * quit. Tests decorate themes before the start, request or event that should react to them, then
 * compare the log and the pending set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/registry/Pool.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/notifications/NotificationBehaviour.h"
#include "game/services/notifications/NotificationController.h"
#include "tests/game/services/notifications/RecordingNotification.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv_modules::test {
namespace {

using kyv::TimeSpan;
using Strings = std::vector<std::string>;

// The controller and the notification component over a recording back-end, a player with a
// chosen number of decorated themes and a local clock standing at 21:30.
class NotificationControllerTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // At this time the waits are fixed: 10 h 30 min until 08:00 and 23 h 30 min until 21:00.
        eng::Clock::FreezeLocal({2025, 3, 1, 21, 30, 0});
        player = std::make_shared<kyv::PlayerSecret>();
        // Pool and fixture share one player, so themes decorated later in a test reach the
        // controller as well.
        kyv::Pool::Set<kyv::PlayerSecret>(player);
        backEnd = std::make_shared<RecordingNotification>();
        auto& object = app.scene().CreateGameObject("ModuleController");
        behaviour = &object.AddComponent<NotificationBehaviour>();
        // The maker hands out the fixture's own back-end, so tests can read what the component
        // asked of it.
        behaviour->SetBackEndMaker([this] { return backEnd; });
        behaviour->SetDataMaker([] {
            auto data = std::make_shared<NotificationData>();
            // One text per list, so picking at random has a single possible result.
            data->listMgs = {"energy"};
            data->listMgs8AM = {"morning"};
            data->listMgs9PM = {"evening"};
            return data;
        });
        // The scene owns both components; the fixture keeps plain pointers that hold only while
        // the application lives.
        controller = &app.scene()
                          .CreateGameObject("Notifications")
                          .AddComponent<KYV::NotificationController>();
    }
    void TearDown() override {
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }
    // Numbering goes on from earlier calls: Decorate(1) twice marks theme0 and theme1, not theme0
    // two times.
    void Decorate(int count) {
        for (int i = 0; i < count; ++i) {
            player->SetCollectionState("theme" + std::to_string(decorated++),
                                       kyv::CollectionState::Decorated);
        }
    }
    // Delays come in the order they were scheduled, not sorted by length.
    std::vector<TimeSpan> PendingDelays() const {
        std::vector<TimeSpan> delays;
        for (const auto& entry : backEnd->pending) {
            delays.push_back(entry.delay);
        }
        return delays;
    }

    eng::Application app;
    std::shared_ptr<kyv::PlayerSecret> player;
    std::shared_ptr<RecordingNotification> backEnd;
    NotificationBehaviour* behaviour = nullptr;
    KYV::NotificationController* controller = nullptr;
    int decorated = 0;
};

TEST_F(NotificationControllerTest, BelowTwoDecoratedThemesNothingIsScheduledOrCancelled) {
    Decorate(1);
    controller->BehaviourStart();
    controller->RequestNotification();
    behaviour->OnApplicationPause(true);
    behaviour->OnApplicationQuit();
    EXPECT_FALSE(controller->IsInitNoti());
    // Not even "cancel" is logged, so a pause or quit below the limit leaves the system's
    // notifications alone.
    EXPECT_TRUE(backEnd->calls.empty());
}

TEST_F(NotificationControllerTest,
       TheSecondDecoratedThemeClearsAndAsksThenEachPauseReplacesTheSet) {
    Decorate(1);
    // With one theme the start does nothing. The second theme by itself changes nothing either;
    // the request below notices it and enables first, then asks.
    controller->BehaviourStart();
    Decorate(1);
    controller->RequestNotification();
    EXPECT_EQ(backEnd->calls, (Strings{"init", "auth"}));
    EXPECT_TRUE(controller->IsInitNoti());

    behaviour->OnApplicationPause(true);
    // Morning comes before evening. No energy entry is present, as neither a test delay nor an
    // energy reminder applies here.
    EXPECT_EQ(PendingDelays(), (std::vector<TimeSpan>{TimeSpan(10, 30, 0), TimeSpan(23, 30, 0)}));
    EXPECT_EQ(backEnd->pending[0].title, "Merge Jar");
    EXPECT_EQ(backEnd->pending[0].message, "morning");
    EXPECT_EQ(backEnd->pending[1].message, "evening");

    // Resuming leaves the set; the next pause replaces it, never adds to it.
    behaviour->OnApplicationPause(false);
    eng::Clock::AdvanceSeconds(60);
    behaviour->OnApplicationPause(true);
    // One minute later both waits are one minute shorter. Two entries instead of four show that
    // the old set was cancelled before the new one was scheduled.
    EXPECT_EQ(PendingDelays(), (std::vector<TimeSpan>{TimeSpan(10, 29, 0), TimeSpan(23, 29, 0)}));
    // The resume adds no entry of its own; each pause adds one "cancel" and two "schedule".
    EXPECT_EQ(backEnd->calls, (Strings{"init", "auth", "cancel", "schedule", "schedule", "cancel",
                                       "schedule", "schedule"}));
    // A later request asks again without a second initialisation.
    controller->RequestNotification();
    EXPECT_EQ(backEnd->calls.back(), "auth");
    EXPECT_EQ(std::count(backEnd->calls.begin(), backEnd->calls.end(), "init"), 1);
}

TEST_F(NotificationControllerTest, APlayerWithEnoughThemesIsEnabledAtStartAndByALevelWin) {
    Decorate(2);
    controller->BehaviourStart();
    // Enabling at start does not ask for permission; that waits for a request or a level win.
    EXPECT_EQ(backEnd->calls, Strings{"init"});
    controller->OnEventRaise(kyv::EventList::GamePlay::LEVEL_WIN, nullptr);
    // Another game event must leave the log as it is, so a single "auth" stands for the win alone.
    controller->OnEventRaise("GamePlay.LEVEL_LOSE", nullptr);
    EXPECT_EQ(backEnd->calls, (Strings{"init", "auth"}));
    behaviour->OnApplicationQuit();
    // Quitting schedules the same two fixed times as a pause.
    EXPECT_EQ(backEnd->pending.size(), 2u);
}

TEST_F(NotificationControllerTest, TheTestDelayAddsAFourthNotificationWithAnEnergyText) {
    Decorate(2);
    controller->BehaviourStart();
    backEnd->SetCheatCodeShowNotificationTime("10");
    backEnd->SetCheatCodeShowNotificationTime("ten");  // not a number: the delay stays
    backEnd->SetCheatCodeShowNotificationTime("");
    behaviour->OnApplicationPause(true);
    // The test entry comes first, followed by morning and evening.
    ASSERT_EQ(backEnd->pending.size(), 3u);
    EXPECT_EQ(backEnd->pending[0].delay, TimeSpan(0, 0, 10));
    EXPECT_EQ(backEnd->pending[0].message, "energy");
}

TEST_F(NotificationControllerTest, TheDebugRowSetsTheTestDelay) {
    auto& registryObject = app.scene().CreateGameObject("CheatCode");
    auto& registry = registryObject.AddComponent<kyv::CheatCode>();
    // Set before the start, because the row is expected on the page once BehaviourStart has run.
    kyv::ModuleController::cheatCode = &registry;
    Decorate(2);
    controller->BehaviourStart();
    kyv::CheatCodeParam* row =
        registry.page().FindRow(kyv::NewCheatCode::RowId(BaseNotification::kTestRow));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->inputParams.size(), 1u);
    EXPECT_EQ(row->inputParams[0].label, "Second");
    EXPECT_EQ(row->inputParams[0].value, "10");
    row->inputParams[0].value = "25";  // typed into the page's field, then pressed
    row->action(*row);
    // The action reads the field when pressed, so the typed 25 counts and not the 10 it was filled
    // with.
    EXPECT_EQ(backEnd->CheatCodeShowNotificationTime(), 25);
    // The pointer is static and would outlast the registry, which goes away with the scene.
    kyv::ModuleController::cheatCode = nullptr;
}

TEST_F(NotificationControllerTest, WithoutTextsNothingIsEverScheduled) {
    // Replaces the fixture's maker before the start. Enabling still happens, but a pause without
    // texts neither cancels nor schedules.
    behaviour->SetDataMaker([] { return std::shared_ptr<NotificationData>(); });
    Decorate(2);
    controller->BehaviourStart();
    behaviour->OnApplicationPause(true);
    EXPECT_EQ(backEnd->calls, Strings{"init"});
}

}  // namespace
}  // namespace kyv_modules::test
