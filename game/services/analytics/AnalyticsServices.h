#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/services/analytics/AnalyticParams.h"

namespace KYV {

// One parameter as the analytics service carries it: an integer, a floating number or a
// text.
struct AnalyticsServiceParam {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The analytics service the analytics back-end sends to.
class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& eventName,
                          std::vector<AnalyticsServiceParam> params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
    // The service's id of this installation (its pseudonymous user id) and the id of the
    // current session. Each answers once, on any thread, with none when the id could not
    // be had.
    virtual void RequestAppInstanceId(std::function<void(std::optional<std::string>)> done) = 0;
    virtual void RequestSessionId(std::function<void(std::optional<std::int64_t>)> done) = 0;
};

// The social app-events service the social back-end sends to.
class ISocialAppEvents {
  public:
    virtual ~ISocialAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    virtual void LogAppEvent(const std::string& eventName, float valueToSum,
                             const AnalyticParams* params) = 0;
};

// How the attribution service is started.
struct AttributionSettings {
    std::string appToken;
    bool sandbox = false;
    bool logSuppressed = true;
    bool preinstallTracking = true;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool openDeferredDeepLink = false;
};

// One tracked attribution event; revenue only when `hasRevenue`.
struct AttributionTrack {
    std::string eventToken;
    bool hasRevenue = false;
    double revenue = 0.0;
    std::string currency = "USD";
};

// The attribution service the attribution back-end reports to.
class IAttributionService {
  public:
    virtual ~IAttributionService() = default;
    virtual void Start(const AttributionSettings& settings) = 0;
    virtual void EnableThirdPartySharing() = 0;
    virtual void DisableThirdPartySharing() = 0;
    virtual std::string SdkVersion() const = 0;
    virtual void TrackEvent(const AttributionTrack& track) = 0;
};

}  // namespace KYV
