/*
 * Checks how the hub gets, stores and logs the analytics pseudo id, and how the session id changes
 * between launches, with a real DesktopAnalyticsService writing into the fixture's folder. The
 * clock is frozen for each test, so session ids can be compared as exact numbers. Answers come on
 * a later frame, so a test has to run frames after a launch or a request before it looks at the
 * result. A relaunch over the same folder then shows what was kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/services/analytics/AnalyticsServiceModule.h"
#include "game/services/analytics/DesktopAnalyticsService.h"
#include "tests/game/services/HubFixture.h"
#include "tests/support/FrozenTestClock.h"

namespace KYV::test {
namespace {

// The hub with the desktop analytics service of its data folder, as the game runs it.
class AnalyticsIdsTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        eng::test::FreezeTestClock();
    }
    // The fixture is torn down first, while the clock is still frozen; unfreezing last keeps the
    // frozen time from leaking into the next test.
    void TearDown() override {
        HubFixture::TearDown();
        eng::Clock::Unfreeze();
    }

    std::optional<std::string> PseudoId() { return hub->GetServiceData().analyticsPseudoId; }
    // Every message logged so far holds `text` nowhere.
    static bool NeverLogged(const eng::LogCapture& logs, const std::string& text) {
        for (const std::string& message : logs.Messages()) {
            if (message.find(text) != std::string::npos) {
                return false;
            }
        }
        return true;
    }
    // The callback writes to a local by reference, so the frame that delivers the answer has to
    // run before this returns. An empty result means no answer came within that one frame.
    std::optional<std::int64_t> SessionId() {
        std::optional<std::int64_t> session;
        hub->AnalyticsServiceModule()->RequestSessionId(
            [&session](std::int64_t id) { session = id; });
        EXPECT_FALSE(session.has_value()) << "the answer goes on on the main thread";
        Frames(1);
        return session;
    }
};

TEST_F(AnalyticsIdsTest, ThePseudoIdIsStoredOnceTheSdkIsReadyLoggedAsAFingerprintAndKept) {
    // Capturing starts before the launch and spans the relaunch, so the fingerprint line is
    // counted cumulatively: 1 after the first launch, 2 after the second.
    eng::LogCapture logs;
    Launch();
    EXPECT_FALSE(PseudoId().has_value()) << "asked only when the SDK's readiness is replayed";
    Frames(2);
    const std::optional<std::string> id = PseudoId();
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(std::regex_match(*id, std::regex("[0-9a-f]{32}"))) << *id;
    EXPECT_EQ(eng::test::ReadBytes(folder / DesktopAnalyticsService::kInstanceIdFileName),
              *id + "\n")
        << "the service keeps it beside the analytics file";
    EXPECT_EQ(logs.CountStartingWith("Analytics pseudo id: id#"), 1);
    EXPECT_TRUE(NeverLogged(logs, *id)) << "an identifier never reaches the log in the clear";
    const std::optional<std::int64_t> firstSession = SessionId();
    ASSERT_TRUE(firstSession.has_value());
    EXPECT_EQ(*firstSession, eng::Clock::UnixMilliseconds() / 1000) << "the session's start";

    // The session id is the launch time in Unix seconds, so moving the frozen clock by 90 before
    // the relaunch makes the second id exactly the first plus 90.
    eng::Clock::AdvanceSeconds(90);
    Relaunch();
    const std::optional<ServiceData> stored = StoredSecure<ServiceData>("ServiceData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->analyticsPseudoId, id) << "saved with the hub's record";
    EXPECT_EQ(PseudoId(), id) << "loaded before the service answers again";
    Frames(2);
    EXPECT_EQ(PseudoId(), id) << "the same installation, the same id";
    EXPECT_EQ(logs.CountStartingWith("Analytics pseudo id: id#"), 2);
    EXPECT_TRUE(NeverLogged(logs, *id));
    EXPECT_EQ(SessionId(), *firstSession + 90) << "a new session in every launch";
}

TEST_F(AnalyticsIdsTest, AFailedIdRequestCallsNothingAndKeepsTheStoredId) {
    Launch();
    Frames(2);
    const std::optional<std::string> id = PseudoId();
    ASSERT_TRUE(id.has_value());

    // A service whose folder is a file: the id cannot be kept, so none is given.
    std::ofstream(folder / "blocker") << "x";
    // The hook has to be in place before Relaunch, because the hub takes its analytics service
    // while it wakes.
    beforeWake = [this](ServicesController& servicesHub) {
        servicesHub.SetAnalyticsService(
            std::make_shared<DesktopAnalyticsService>(folder / "blocker"));
    };
    eng::LogCapture logs;
    Relaunch();
    // Three frames leave room for a late answer, so a false here means that none came, not that it
    // was still on its way.
    bool called = false;
    hub->AnalyticsServiceModule()->RequestPseudoId(
        [&called](const std::string&) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(logs.CountStartingWith("Analytics pseudo id: "), 0);
    EXPECT_EQ(PseudoId(), id) << "the last known id stays";
}

}  // namespace
}  // namespace KYV::test
