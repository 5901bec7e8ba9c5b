#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/ServiceData.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

class ServicesHubScenarioTest : public test::AssembledGameTest {
  protected:
    ServicesHubScenarioTest() : AssembledGameTest({2025, 6, 10, 8, 15, 0}) {}

    // Where the first message containing `text` stands in the log; -1 when absent.
    long Position(const std::string& text) const {
        const std::vector<std::string> messages = logs.Messages();
        const auto found = std::find_if(messages.begin(), messages.end(), [&](const auto& m) {
            return m.find(text) != std::string::npos;
        });
        return found == messages.end() ? -1 : static_cast<long>(found - messages.begin());
    }
    static KYV::ServicesController& Hub() {
        return *KYV::Controllers::Get<KYV::ServicesController>();
    }
};

// The game boots through the hub: the player data is loaded through it, its start-up road
// runs in order (analytics SDK, back-ends, remote values, advertisements) and the start-up
// events are replayed at its start. Its record, written by the game's saves, is read back
// from the store by the next launch two days later: the install is the first one's.
TEST_F(ServicesHubScenarioTest, TheGameBootsThroughTheHubAndItsRecordOutlivesARestart) {
    LaunchToBoard(7);
    const std::vector<std::string> road = {
        "Application.version",
        "Analytics SDK app: desktop",
        "Analytics SDK version:",
        "Remote config SDK version:",
        "Ads:AdsMock",
        "Services start, replaying: Service.ANALYTICS_LOADED, Service.SOCIAL_LOADED, "
        "Service.INIT_AD_DONE",
    };
    long previous = -1;
    for (const std::string& step : road) {
        const long at = Position(step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    // The hub is the save cycle's store: the data controller's saves carry its record.
    EXPECT_TRUE(Hub().IsNewInstall());
    const std::string installTime = Hub().GetServiceData().installTime.value_or("");
    EXPECT_EQ(installTime, "2025-06-10T08:15:00Z");
    EXPECT_EQ(kyv::Pool::Get<KYV::ServiceData>().get(), &Hub().GetServiceData());
    Hub().GetServiceData().isNoAds = true;
    app_->SetPaused(true);
    app_->SetPaused(false);

    eng::Clock::AdvanceDays(2);
    Relaunch();
    const KYV::ServiceData& stored = *kyv::Pool::Get<KYV::ServiceData>();
    EXPECT_FALSE(Hub().IsNewInstall());
    EXPECT_EQ(stored.installTime, installTime);
    EXPECT_EQ(stored.updateTime, installTime) << "the same version keeps its update time";
    EXPECT_TRUE(stored.isNoAds) << "the pause save reached the store";
    EXPECT_EQ(stored.firstVersion, stored.currentVersion);
    ASSERT_TRUE(stored.dictMilestoneCentRev.has_value());
    EXPECT_EQ(stored.dictMilestoneCentRev->size(), 5u);
    EXPECT_TRUE(Level()->IsCreatedLevel());
}

}  // namespace
}  // namespace app
