#pragma once

#include <memory>
#include <string>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpTypes.h"

namespace eng {

namespace detail {
struct HttpRequestState;
class HttpWorker;
}  // namespace detail

// A request sent through an HttpClient. Copies refer to the same request. Main thread only.
class HttpRequestHandle {
  public:
    HttpRequestHandle() = default;

    // Stops the request: its connection is closed and none of its callbacks runs from now
    // on, even one already posted. Does nothing once it has completed.
    void Cancel();
    // Sent and neither completed nor cancelled.
    bool IsPending() const;
    bool IsValid() const { return state_ != nullptr; }

  private:
    friend class HttpClient;
    explicit HttpRequestHandle(std::shared_ptr<detail::HttpRequestState> state);
    std::shared_ptr<detail::HttpRequestState> state_;
};

struct HttpClientOptions {
    // A file of trusted certificates that replaces the system's (tests); empty: the system's.
    std::string caFile;
    std::string userAgent = "mergejar";
};

// The engine's HTTP client (libcurl). Requests run on one worker thread of the client, all
// at once; their progress and results are posted to the dispatcher, so callbacks run on the
// main thread when it drains, never on the worker. TLS peer and host verification are on.
// Only http and https are spoken, redirects included; credentials never leave the origin
// they were set for. Logs show addresses without user info or query string, and never
// header values.
//
// Use from the main thread. Destroying the client cancels every request it still runs and
// joins its worker; no callback of it runs afterwards. The dispatcher must outlive it.
class HttpClient {
  public:
    explicit HttpClient(MainThreadDispatcher& dispatcher, HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request. A request that cannot be sent (bad address, other scheme,
    // credentials over plain http to a remote host) completes with its error through the
    // dispatcher like any other.
    HttpRequestHandle Send(HttpRequest request, HttpCallbacks callbacks);
    // The queue the client answers through; callers that refuse a request before sending it
    // answer through it too, so no answer comes inside the call.
    MainThreadDispatcher& dispatcher() { return dispatcher_; }

  private:
    MainThreadDispatcher& dispatcher_;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<detail::HttpWorker> worker_;
};

}  // namespace eng
