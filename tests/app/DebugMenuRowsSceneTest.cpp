/*
 * Drives the assembled game's debug menu by sending row messages straight to its page, then reads
 * the effect from the pooled records, the wallet, the services hub or the captured log. A message
 * is a row's id, optionally followed by a question mark and an argument. The helpers go through
 * the static menu pointer, so a test has to launch the game before using them. Tests about saved
 * data relaunch the game and look the records up again, to compare what was stored with what was
 * in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/log/LogFilter.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/Game.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/debug/fps/ShowFPS.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/ServiceData.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The debug menu's rows in the assembled game: the registry's own, the game's cheats and
// the modules', pressed as the page presses them.
class DebugMenuRowsSceneTest : public test::AssembledGameTest {
  protected:
    // Dereferences the static pointer without a check, so it may be called only after a launch has
    // set it.
    static kyv::CheatCode& Menu() { return *kyv::ModuleController::cheatCode; }
    static void Press(const std::string& message) { Menu().page().OnPageMessage(message); }
    // Looks a row up by the id it was registered with, which stays the same when its button text
    // changes. The result can be null for an unknown id.
    static const kyv::CheatCodeParam* Row(const std::string& id) {
        return Menu().page().FindRow(id);
    }
    // Copies the ids in the order the page iterates its fragments; the order checks below rest on
    // that.
    static std::vector<std::string> FragmentKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, text] : Menu().page().fragments()) {
            keys.push_back(key);
        }
        return keys;
    }
    // An id that is not listed gives the number of keys, one past the last index, so a result
    // below that size means the row exists.
    static std::size_t Position(const std::string& key) {
        const auto keys = FragmentKeys();
        return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    }
    // Asks the pool on each call instead of keeping a pointer, so a test that relaunches reads the
    // record now in the pool.
    static std::shared_ptr<kyv::PlayerSecret> Player() {
        return kyv::Pool::Get<kyv::PlayerSecret>();
    }
};

TEST_F(DebugMenuRowsSceneTest, TheRegistryTheGameAndTheModulesRegisterTheirRowsInOrder) {
    Launch();
    ASSERT_NE(kyv::ModuleController::cheatCode, nullptr);
    const std::vector<std::string> diagnostics = {"Show Reporter",
                                                  "Show FPS",
                                                  "Toggle Debug Log",
                                                  "Copy Installation token",
                                                  "Time Scale",
                                                  "RESET Player Data!!!!!",
                                                  "Force Crash!!!!!",
                                                  "Create Exception!!!!!",
                                                  "RESET Player Data but same AB test",
                                                  "Mediation Verbose Log: 0",
                                                  "Set count inter ad",
                                                  "Set count reward ad",
                                                  "Set CMP Hashed Id",
                                                  "Mediation Debugger",
                                                  "Attribution Sandbox: 0"};
    const std::vector<std::string> keys = FragmentKeys();
    // Stops the test when there are fewer than 15 rows, because the range built next would run
    // past the end of the vector.
    ASSERT_GE(keys.size(), diagnostics.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 15), diagnostics);
    // The modules' rows come next, then the game's cheats and the revenue row.
    for (const char* label : {"Add Gem", "Set Coin", "Set FreezeBooster", "Set normal wave count",
                              "Spawn ThemeBox - Id", "Toggle NoAds", "Set Rev all ad"}) {
        EXPECT_LT(Position(label), keys.size()) << label;
    }
    // Two sample rows stand for their groups: one from the wallet module, one from the game's
    // cheats.
    EXPECT_LT(Position("Add Gem"), Position("Spawn ThemeBox - Id"));
    // The game's reset rows replace the registry's in place.
    EXPECT_EQ(Position("RESET Player Data!!!!!"), 5u);
}

TEST_F(DebugMenuRowsSceneTest, DiagnosticRowsShowTheCounterSwitchTheLogAndStoreCounters) {
    Launch();
    // The argument includes inactive objects, needed here because the counter starts switched off.
    auto* fps = Menu().GetComponentInChildren<kyv::ShowFPS>(true);
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->gameObject().activeSelf());
    Press("Show FPS");
    EXPECT_TRUE(fps->gameObject().activeSelf());
    EXPECT_EQ(Row("Show FPS")->buttonText, "Hide FPS");
    Frames(30);
    EXPECT_GT(fps->deltaTime, 0.0f);
    // The label takes seconds per frame: 0.02 s is 20 ms and 1 / 0.02 gives 50 fps, while 0.25 s
    // is 250 ms and 4 fps.
    EXPECT_EQ(kyv::ShowFPS::Label(0.02f), "20.0 ms (50 fps)");
    EXPECT_EQ(kyv::ShowFPS::Label(0.25f), "250.0 ms (4 fps)");
    Press("Show FPS");
    EXPECT_FALSE(fps->gameObject().activeSelf());
    EXPECT_EQ(Row("Show FPS")->buttonText, "Show FPS");

    // A development build starts with every message passing: the switch goes to warnings
    // only and back, and stores its choice for the next launch.
    ASSERT_EQ(eng::LogMinimumLevel(), eng::LogLevel::Info);
    Press("Toggle Debug Log");
    EXPECT_EQ(eng::LogMinimumLevel(), eng::LogLevel::Warning);
    EXPECT_EQ(Row("Toggle Debug Log")->buttonText, "Debug Log: disabled");
    KYV::ServicesController& hub = *KYV::Controllers::Get<KYV::ServicesController>();
    // The default of -1 differs from both stored values, so a key that was never written cannot
    // pass for 0 or 1.
    EXPECT_EQ(hub.DataNormal().GetInt("appLogger.logEnabled", -1), 0);
    Press("Toggle Debug Log");
    EXPECT_EQ(eng::LogMinimumLevel(), eng::LogLevel::Info);
    EXPECT_EQ(Row("Toggle Debug Log")->buttonText, "Debug Log: enabled");
    EXPECT_EQ(hub.DataNormal().GetInt("appLogger.logEnabled", -1), 1);

    Press("Set count inter ad?7");
    EXPECT_EQ(hub.DataNormal().GetInt("EventCount.show_full_ad", 0), 7);
    Press("Mediation Verbose Log: 0");
    EXPECT_EQ(hub.DataNormal().GetInt("MEDIATION_VERBOSE_LOGGING", 0), 1);
    // The row is still found under the id ending in 0, although its text now ends in 1.
    EXPECT_EQ(Row("Mediation Verbose Log: 0")->buttonText, "Mediation Verbose Log: 1");
    Press("Set Rev all ad?1.5");
    EXPECT_FLOAT_EQ(hub.GetRevAllAd(), 1.5f);

    // Errors on request reach the page's boundary as unhandled and the game goes on.
    Press("Create Exception!!!!!?1");
    Press("Create Exception!!!!!?2");
    Press("Create Exception!!!!!?0");
    EXPECT_TRUE(logs.Contains(
        "Unhandled exception in a debug menu message: Index was outside the bounds of the array."));
    EXPECT_TRUE(logs.Contains(
        "Unhandled exception in a debug menu message: Object reference not set to an instance of "
        "an object."));
    EXPECT_TRUE(logs.Contains("Unhandled exception in a debug menu message: Cheat Code Exception"));
    Press("Time Scale?fast");
    EXPECT_TRUE(logs.Contains(
        "Unhandled exception in a debug menu message: Input string was not in a correct format: "
        "\"fast\""));
    Frames(5);
}

TEST_F(DebugMenuRowsSceneTest, GameCheatsChangeTheLevelTheFlagsAndNoAdsAndReportTheMenu) {
    LaunchToBoard(4546);
    auto* hub = KYV::Controllers::Get<KYV::ServicesController>();
    ASSERT_NE(hub, nullptr);
    // The names of the debug menu's events, as the services hub pushes them.
    std::vector<std::string> pushed;
    // The hook captures the local vector by reference, so it has to be removed before the vector
    // goes out of scope. Other event names are dropped to keep the final comparison exact.
    hub->onPushEvent = [&pushed](const std::string& name) {
        if (name == "unlock_cheat" || name == "open_cheat") {
            pushed.push_back(name);
        }
    };
    // The arrow keys never go below level 1 and start a new game.
    Player()->level = 1;
    Input().InjectKey(eng::KeyCode::LeftArrow);
    Frames(2);
    EXPECT_EQ(Player()->level, 1);
    Input().InjectKey(eng::KeyCode::RightArrow);
    Frames(2);
    EXPECT_EQ(Player()->level, 2);
    // The row stores the number as given, so 0 is accepted where the left arrow stops at 1.
    Press("Set Level?0");
    EXPECT_EQ(Player()->level, 0);

    // Each opening lists the Game flags again, one row per field, also after a flag changed.
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::ShowCheatCode);
    Frames(1);
    // Taken after the first opening, when the flags are already listed, as the baseline for both
    // later openings.
    const std::size_t rows = FragmentKeys().size();
    ASSERT_NE(Row("Game/enableFreeze"), nullptr);
    EXPECT_EQ(Row("Game/enableFreeze")->buttonText, "Game/enableFreeze: True");
    EXPECT_NE(Row("Game/timeDelayFullAds"), nullptr);
    Press("Clear");
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::ShowCheatCode);
    Frames(1);
    EXPECT_EQ(FragmentKeys().size(), rows);
    // A change applies the A/B test, which pools a fresh Game: the same row, pressed again,
    // edits that one.
    Press("Game/enableFreeze");
    EXPECT_FALSE(kyv::Pool::Get<kyv::Game>()->enableFreeze);
    Press("Game/enableFreeze");
    EXPECT_TRUE(kyv::Pool::Get<kyv::Game>()->enableFreeze);
    Press("Game/enableFreeze");
    EXPECT_FALSE(kyv::Pool::Get<kyv::Game>()->enableFreeze);
    Press("Clear");
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::ShowCheatCode);
    Frames(1);
    EXPECT_EQ(FragmentKeys().size(), rows) << "no second row for the changed flag";
    EXPECT_EQ(Row("Game/enableFreeze")->buttonText, "Game/enableFreeze: False");
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::ShowPasswordInput);
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::Hide);
    // One "unlock_cheat" per opening of the page (three), then the code entry's.
    EXPECT_EQ(pushed, (std::vector<std::string>{"unlock_cheat", "unlock_cheat", "unlock_cheat",
                                                "open_cheat"}));
    // Removed here, after the comparison, so later events no longer write to the vector.
    hub->onPushEvent = nullptr;

    // This one record is held across both presses, so the row has to change the pooled object
    // itself for the checks to see it.
    auto data = kyv::Pool::Get<KYV::ServiceData>();
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->isNoAds);
    Press("Toggle NoAds");
    EXPECT_TRUE(data->isNoAds);
    EXPECT_TRUE(data->isNoAdsReward);
    EXPECT_EQ(Row("Toggle NoAds")->buttonText, "NoAds: True");
    Press("Toggle NoAds");
    EXPECT_FALSE(data->isNoAds);
    EXPECT_EQ(Row("Toggle NoAds")->buttonText, "NoAds: False");
}

TEST_F(DebugMenuRowsSceneTest, TheWalletAndEnergyRowsChangeTheBalances) {
    Launch();
    auto* wallet = kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    // Energy is compared with the balance read here, so the test does not depend on the starting
    // amount; the coins are set to a fixed number first.
    const int energy = wallet->GetCurrency(kyv::CurrencyTypes::Energy);
    Press("Add Energy?3");
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Energy), energy + 3);
    Press("Set Coin?77");
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Coin), 77);
    // A negative argument subtracts: 77 - 7 = 70.
    Press("Add Coin?-7");
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Coin), 70);
    Press("Add Coin?lots");  // refused with a format error; the balance stays
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Coin), 70);
    EXPECT_NE(Row("Set SuperChage Minutes"), nullptr);
}

TEST_F(DebugMenuRowsSceneTest, ResettingThePlayerDataKeepsTheServicesDataAfterARestart) {
    Launch();
    Player()->level = 7;
    Press("Set Rev all ad?2.5");
    Relaunch();  // the quit saves the level and the services' data
    // Proves level 7 was really saved; otherwise the level 1 expected after the reset could simply
    // mean that nothing had been stored.
    ASSERT_EQ(Player()->level, 7);
    Press("RESET Player Data but same AB test");
    EXPECT_TRUE(kyv::Pool::Get<kyv::Game>()->isDebugReset);
    EXPECT_TRUE(
        logs.Contains("Player data reset from the debug menu (A/B tests kept): the game quits"));
    Relaunch();
    EXPECT_EQ(Player()->level, 1);
    // The revenue set before the first relaunch is still 2.5, while the level went back to 1: this
    // reset separates the player's record from the services' data.
    EXPECT_FLOAT_EQ(KYV::Controllers::Get<KYV::ServicesController>()->GetRevAllAd(), 2.5f);
}

TEST_F(DebugMenuRowsSceneTest, TheFullResetEmptiesThePreferenceStoreBeforeTheQuit) {
    Launch();
    Player()->level = 7;
    // Level 7 has to be in the saved data before the reset, so that the 1 read at the end is the
    // reset's work.
    Relaunch();
    ASSERT_EQ(Player()->level, 7);
    Press("RESET Player Data!!!!!");
    EXPECT_TRUE(logs.Contains("Player data reset from the debug menu: the game quits"));
    Relaunch();
    EXPECT_EQ(Player()->level, 1);
}

}  // namespace
}  // namespace app
