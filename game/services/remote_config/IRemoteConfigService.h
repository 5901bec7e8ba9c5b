#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KYV {

// The outcome of the last fetch, numbered as the remote configuration service numbers it.
enum class RemoteFetchStatus { Success = 0, Failure = 1, Pending = 2 };
// Why the last fetch failed.
enum class RemoteFailureReason { Unknown = 0, Throttled = 1, Error = 2 };

// The remote configuration service the remote configuration module reads: it takes in-app
// defaults and settings, fetches the current values once per call and lists them. Every
// continuation runs on the main thread.
class IRemoteConfigService {
  public:
    virtual ~IRemoteConfigService() = default;

    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void SetFetchTimeout(std::chrono::milliseconds timeout) = 0;
    virtual std::chrono::milliseconds FetchTimeout() const = 0;
    // Starts a fetch; `onDone` runs once on the main thread when it has ended either way.
    virtual void Fetch(std::function<void()> onDone) = 0;
    // Makes the fetched values the listed ones.
    virtual void Activate() = 0;

    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    virtual RemoteFailureReason LastFailureReason() const = 0;
    // When a throttled fetch may be asked again (text for the log).
    virtual std::string ThrottleEndTime() const = 0;
    // When the last successful fetch ended (text for the log).
    virtual std::string LastFetchTime() const = 0;
    // The active values as texts, in the service's order.
    virtual std::vector<std::pair<std::string, std::string>> Values() const = 0;
};

}  // namespace KYV
