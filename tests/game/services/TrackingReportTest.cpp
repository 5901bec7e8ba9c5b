/*
 * Runs the hub against a loopback HTTP server and checks what the tracking report posts, which
 * hosts it accepts and what a failed send leaves in the log. The server's handler stores requests
 * on the server's own thread while the test thread runs frames and polls the count, so both sides
 * take the same mutex. The report host reaches the hub through an environment variable, which the
 * fixture sets before launch and some tests repoint between sends. The rules for turning a host
 * into an address are checked on their own, as a table that needs no hub.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/ApplicationInfo.h"
#include "engine/log/LogCapture.h"
#include "game/services/analytics/TrackingAuthorisationReport.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/services/HubFixture.h"
#include "tests/support/FrozenTestClock.h"

namespace KYV::test {
namespace {

// The hub posting the report to a report host on this machine.
class TrackingReportTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        eng::test::FreezeTestClock();
        // The route is registered before the host is named and the hub launched, so a report sent
        // during launch would already find it.
        server.Http().Post(TrackingAuthorisationReport::kPath,
                           [this](const httplib::Request& req, httplib::Response& res) {
                               std::lock_guard guard(lock);
                               // Stored as a copy, because the request reference is valid only
                               // during the handler call.
                               received.push_back(req);
                               res.status = status;
                           });
        // The last argument overwrites a value already in the environment, so a host set on the
        // developer's machine is not used.
        setenv(TrackingAuthorisationReport::kHostVariable, server.Url("").c_str(), 1);
        Launch();
    }
    // The environment belongs to the whole process, so a host left behind would reach later tests.
    // The clock is released last, after the hub is down.
    void TearDown() override {
        unsetenv(TrackingAuthorisationReport::kHostVariable);
        HubFixture::TearDown();
        eng::Clock::Unfreeze();
    }
    // Takes the lock itself, so a caller must not already hold it: std::mutex cannot be locked
    // twice by one thread.
    std::size_t ReceivedCount() {
        std::lock_guard guard(lock);
        return received.size();
    }
    // Runs frames until `count` reports arrived, or 20 s pass.
    bool FramesUntilReceived(std::size_t count) {
        // Uses steady_clock rather than the game's clock, which stands frozen here and would not
        // bring the limit closer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ReceivedCount() < count && std::chrono::steady_clock::now() < end) {
            // One frame and a 2 ms sleep per pass let the game and the server thread both move on;
            // the limit allows at most about 10,000 passes.
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Counts again after the loop, so a report that lands right at the time limit is still
        // accepted. More reports than asked for also give true.
        return ReceivedCount() >= count;
    }
    // The field names of a form body, in the order sent.
    static std::vector<std::string> FieldNames(const std::string& body) {
        std::vector<std::string> names;
        std::size_t at = 0;
        // For "a=1&b=2" (size 7) the first pair ends at 3 and the second starts at 4; its end is
        // clamped to 7, and the next start, 8, ends the loop. An empty body yields one empty name.
        while (at <= body.size()) {
            const std::size_t end = std::min(body.find('&', at), body.size());
            const std::string pair = body.substr(at, end - at);
            // Splitting comes before decoding, so an escaped '&' or '=' inside a value cannot
            // start another field. A pair without '=' counts as a name in full.
            names.push_back(httplib::detail::decode_url(pair.substr(0, pair.find('=')), true));
            at = end + 1;
        }
        return names;
    }

    eng::test::LoopbackServer server;
    std::mutex lock;
    std::vector<httplib::Request> received;
    int status = 200;
};

TEST_F(TrackingReportTest, TheReportPostsItsFiveFieldsInOrderAndAnEventNameCannotForgeOne) {
    // Form syntax in the event name stays inside its own field.
    const std::string eventName = "att_status&data[bundleId]=forged";
    hub->SendATTAnalytic(eventName);
    // Stops the test here on failure, since front() below needs at least one request.
    ASSERT_TRUE(FramesUntilReceived(1));

    std::lock_guard guard(lock);
    const httplib::Request& req = received.front();
    EXPECT_EQ(req.path, TrackingAuthorisationReport::kPath);
    EXPECT_EQ(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    // If the event name were sent unescaped, its '&' would split it and this list would hold six
    // names, with data[bundleId] twice.
    EXPECT_EQ(FieldNames(req.body),
              (std::vector<std::string>{"data[bundleId]", "data[eventName]", "data[deviceModel]",
                                        "data[deviceVersion]", "data[appVersion]"}));
    EXPECT_EQ(req.get_param_value("data[eventName]"), eventName);
    EXPECT_EQ(req.get_param_value_count("data[bundleId]"), 1u);
    EXPECT_EQ(req.get_param_value("data[bundleId]"), eng::ApplicationInfo::identifier());
    EXPECT_EQ(req.get_param_value("data[deviceModel]"), eng::ApplicationInfo::deviceModel());
    EXPECT_EQ(req.get_param_value("data[deviceVersion]"), eng::ApplicationInfo::operatingSystem());
    EXPECT_EQ(req.get_param_value("data[appVersion]"), "1.2");
}

TEST_F(TrackingReportTest, AFailedReportIsNotReportedAndTheGameGoesOn) {
    Frames(3);  // the start-up road has had its say
    eng::LogCapture logs;
    status = 500;
    hub->SendATTAnalytic("att_denied");
    ASSERT_TRUE(FramesUntilReceived(1));
    // Gives the 500 answer some frames to come back before the log is read.
    Frames(5);
    EXPECT_TRUE(logs.Messages(eng::LogLevel::Error).empty());
    EXPECT_TRUE(logs.Messages(eng::LogLevel::Warning).empty());

    // Nobody listening on the host: nothing to report either.
    setenv(TrackingAuthorisationReport::kHostVariable, "http://127.0.0.1:1", 1);
    // The host is accepted as this machine, but the loopback server does not listen on that port,
    // so its count stays at the one earlier report.
    hub->SendATTAnalytic("att_denied");
    Frames(30);
    EXPECT_TRUE(logs.Messages(eng::LogLevel::Error).empty());
    EXPECT_EQ(ReceivedCount(), 1u);
}

// The report names the device: it goes only to an https host (plain http only to this
// machine), and only to the report path on it.
TEST(TrackingReportAddressTest, OnlyAnHttpsHostOrThisMachineIsAReportHost) {
    // No value means the host is refused. A single trailing slash is accepted without doubling it
    // in the address, while another path or a query is refused.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"https://reports.example", "https://reports.example/sendAnalyticEvent.php"},
        {"https://reports.example/", "https://reports.example/sendAnalyticEvent.php"},
        {"https://reports.example:8443", "https://reports.example:8443/sendAnalyticEvent.php"},
        {"http://127.0.0.1:9000", "http://127.0.0.1:9000/sendAnalyticEvent.php"},
        {"http://reports.example", std::nullopt},
        {"ftp://reports.example", std::nullopt},
        {"reports.example", std::nullopt},
        {"https://reports.example/elsewhere", std::nullopt},
        {"https://reports.example?to=", std::nullopt},
    };
    for (const auto& [host, address] : cases) {
        EXPECT_EQ(TrackingAuthorisationReport::Address(host), address) << "'" << host << "'";
    }
}

TEST_F(TrackingReportTest, NoReportHostSendsNothing) {
    eng::LogCapture logs;
    setenv(TrackingAuthorisationReport::kHostVariable, "http://reports.example", 1);
    hub->SendATTAnalytic("att_status");
    // No frame runs between the call and this check, so the refusal is logged inside the call
    // itself.
    EXPECT_EQ(logs.Count("Tracking report not sent: no https report host is set"), 1);
    unsetenv(TrackingAuthorisationReport::kHostVariable);
    hub->SendATTAnalytic("att_status");
    // The second refusal is logged again, not just the first one of a launch.
    EXPECT_EQ(logs.Count("Tracking report not sent: no https report host is set"), 2)
        << "the build's settings name no report host";
    // A report that had been sent after all gets ten frames to show up before the count is read.
    Frames(10);
    EXPECT_EQ(ReceivedCount(), 0u);
}

}  // namespace
}  // namespace KYV::test
