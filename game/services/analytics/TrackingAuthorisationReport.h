#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"

namespace KYV {

// What the report says of the app and the device besides the event.
struct TrackingReportFacts {
    std::string bundleId;
    std::string deviceModel;
    std::string deviceVersion;
    std::string appVersion;
};

// The tracking-authorisation report: one form posted to "/sendAnalyticEvent.php" of the
// report host (a setting). The answer is not read and a failure is not reported: the report
// is sent at most once and the game goes on either way.
class TrackingAuthorisationReport {
  public:
    static constexpr const char* kPath = "/sendAnalyticEvent.php";
    // The report host, e.g. "https://reports.example"; a host started beside the game names
    // itself in the environment variable.
    static constexpr const char* kHostSetting = "trackingReportHost";
    static constexpr const char* kHostVariable = "MERGEJAR_TRACKING_REPORT_HOST";

    // The five form fields, in the order they are sent.
    static std::vector<std::pair<std::string, std::string>> Fields(
        const std::string& eventName, const TrackingReportFacts& facts);
    // The report's address on `host`: none when no host is set, or when it is not https
    // (plain http only to this machine), since the report names the device.
    static std::optional<std::string> Address(const std::string& host);
    // The routine: starts the post, waits over the frames until it has completed, and ends.
    // The client's answers arrive through its dispatcher, which the caller drains.
    static eng::Task<void> Send(eng::HttpClient& client, std::string address, std::string form);
};

}  // namespace KYV
