#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "game/services/remote_config/IRemoteConfigService.h"

namespace KYV {

// The remote configuration service of a desktop build: one GET of a JSON document (an
// object of key to value) from a configured address over the engine's HTTP client. A
// string value is served as it stands, any other value as its JSON text ("True"/"False"
// for booleans, as the remote service writes them). No address, no answer, an error
// status, a body over the size limit, text that is not a JSON object or one nested deeper
// than the limit all fail the fetch, and the values stay as they were (the defaults).
class DesktopRemoteConfigService : public IRemoteConfigService {
  public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 32;

    // `authorization` (may be empty) goes out as the "Authorization" header.
    DesktopRemoteConfigService(eng::MainThreadDispatcher& dispatcher, std::string address,
                               std::string authorization);

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void SetFetchTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds FetchTimeout() const override { return timeout_; }
    void Fetch(std::function<void()> onDone) override;
    void Activate() override;

    RemoteFetchStatus LastFetchStatus() const override { return status_; }
    RemoteFailureReason LastFailureReason() const override { return reason_; }
    std::string ThrottleEndTime() const override { return {}; }
    std::string LastFetchTime() const override { return lastFetchTime_; }
    std::vector<std::pair<std::string, std::string>> Values() const override;

    // The document's values as texts, or false when it is not a JSON object within the
    // nesting limit.
    static bool ParseDocument(const std::string& text,
                              std::vector<std::pair<std::string, std::string>>& values);

  private:
    void OnResponse(const eng::HttpResponse& response);
    void Finish();

    eng::MainThreadDispatcher& dispatcher_;
    std::string address_;
    std::string authorization_;
    std::unique_ptr<eng::HttpClient> client_;
    eng::HttpRequestHandle request_;
    std::chrono::milliseconds timeout_{60'000};
    std::map<std::string, std::string> defaults_;
    std::vector<std::pair<std::string, std::string>> fetched_;
    std::vector<std::pair<std::string, std::string>> active_;
    RemoteFetchStatus status_ = RemoteFetchStatus::Failure;
    RemoteFailureReason reason_ = RemoteFailureReason::Unknown;
    std::string lastFetchTime_;
    std::function<void()> onDone_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KYV
