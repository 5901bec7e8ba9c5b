// Local notifications in the assembled game on a desktop: nothing is scheduled before two
// themes are decorated; from then on every pause and quit replaces the pending set in the
// data folder (energy full when more than 30 units are missing, the next 08:00 and 21:00,
// and a tester's notification), and a due one leaves the schedule while the game runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/FrozenTestClock.h"

namespace app {
namespace {

class NotificationScenarioTest : public test::AssembledGameTest {
  protected:
    static constexpr long long kHour = 3600;

    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        AssembledGameTest::SetUp();
        // No session bus: the desktop's notification service counts as missing.
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            saved.push_back(
                {name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        }
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    }
    void TearDown() override {
        AssembledGameTest::TearDown();
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // The pending notifications' delays from now, in seconds, in scheduling order; none
    // when no schedule was ever written.
    std::optional<std::vector<long long>> PendingSeconds() const {
        std::ifstream in(dataFolder.Path() / "notifications.json");
        if (!in) {
            return std::nullopt;
        }
        const auto json = nlohmann::json::parse(in);
        std::vector<long long> minutes;
        for (const auto& entry : json["pending"]) {
            minutes.push_back((entry["fireAtUtc"].get<std::int64_t>() - eng::Clock::UtcNowTicks()) /
                              eng::kTicksPerSecond);
        }
        return minutes;
    }
    static void MissEnergy(int units) {
        auto* energy = kyv::ModuleProvider::Get<kyv::EnergyModule>();
        kyv::ModuleProvider::Get<kyv::CurrencyModule>()->SetCurrency(
            kyv::CurrencyTypes::Energy, energy->GetMaxEnergy() - units);
    }
    void Pause() {
        app_->SetPaused(true);
        Frames(1);
        app_->SetPaused(false);
        Frames(1);
    }

    eng::test::TempFolder runtime{"mj-runtime"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(NotificationScenarioTest, TwoDecoratedThemesEnableTheScheduleThatEveryPauseReplaces) {
    LaunchToBoard(42);
    MissEnergy(40);
    Pause();
    EXPECT_EQ(PendingSeconds(), std::nullopt);  // fewer than two themes: nothing at all

    Level()->UnlockThemeUntil(2);
    Frames(180);  // the new box is spawned before the game quits
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->GetDecoratedCollectionCount(), 2);
    Relaunch();  // enabled at start: the schedule starts empty
    ASSERT_EQ(PendingSeconds(), std::vector<long long>{});
    EXPECT_TRUE(logs.Contains("Notification: Init"));

    // 31 missing: energy full, then 08:00 (23 h from 09:00) and 21:00 (12 h).
    MissEnergy(31);
    kyv::TimeSpan full;
    ASSERT_TRUE(kyv::ModuleProvider::Get<kyv::EnergyModule>()->GetTimeShowNoti(full));
    Pause();
    ASSERT_TRUE(PendingSeconds().has_value());
    EXPECT_EQ(*PendingSeconds(),
              (std::vector<long long>{full.WholeSeconds(), kHour * 23, kHour * 12}));
    EXPECT_EQ(logs.CountStartingWith("Set Noti: "), 1);

    // A tester asks for a notification in 10 s: the next pause schedules four.
    kyv::CheatCode* registry = kyv::ModuleController::cheatCode;
    ASSERT_NE(registry, nullptr);
    kyv::CheatCodeParam* row =
        registry->page().FindRow(kyv::NewCheatCode::RowId("Send Test Notification"));
    ASSERT_NE(row, nullptr);
    row->inputParams[0].value = "10";
    row->action(*row);
    Pause();
    ASSERT_EQ(PendingSeconds()->size(), 4u);
    EXPECT_EQ(PendingSeconds()->front(), 10);

    // Due while the game runs: it leaves the schedule (the desktop shows it when it can).
    eng::Clock::AdvanceSeconds(11);
    Frames(2);
    EXPECT_EQ(PendingSeconds()->size(), 3u);
    EXPECT_TRUE(logs.Contains("Desktop notifications are not available in this session"));

    // 30 missing at quit: no energy notification; the tester's delay is forgotten. It is
    // 09:00:11 now.
    MissEnergy(30);
    Relaunch();
    MissEnergy(30);
    app_->Quit();
    EXPECT_EQ(*PendingSeconds(), (std::vector<long long>{kHour * 23 - 11, kHour * 12 - 11}));
}

}  // namespace
}  // namespace app
