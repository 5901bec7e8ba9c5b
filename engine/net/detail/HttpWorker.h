#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTypes.h"

namespace eng::detail {

// One request as the client, its handle, the worker and the posted results share it.
struct HttpRequestState {
    // Written before the worker sees the state; read by the worker only.
    HttpRequest request;
    // Main thread only.
    HttpCallbacks callbacks;
    bool completed = false;
    // Set on the main thread, read by the worker.
    std::atomic<bool> cancelled{false};
    // Written by the worker, read by the posted progress reports.
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> progressQueued{false};
    std::weak_ptr<HttpWorker> worker;
};

// The client's worker thread: runs every transfer on one libcurl multi handle and posts
// progress and results to the dispatcher. `alive` is read on the main thread only: a
// posted result runs its callback only while it is true.
class HttpWorker {
  public:
    HttpWorker(MainThreadDispatcher& dispatcher, std::shared_ptr<bool> alive,
               HttpClientOptions options);
    // Stops the thread and frees every transfer; call on the main thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(std::shared_ptr<HttpRequestState> state);
    // Makes the worker look at its requests now (a cancellation). Thread-safe.
    void Wake();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::detail
