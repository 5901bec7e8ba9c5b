/*
 * Hands HTTP requests to a worker and gives the caller a handle for each. Send puts the request
 * and its callbacks into a shared state that the handle keeps, and the completed and cancelled
 * flags in it decide whether the request is still pending.
 */
#include "engine/net/HttpClient.h"

#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "engine/net/detail/HttpWorker.h"

namespace eng {

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<detail::HttpRequestState> state)
    : state_(std::move(state)) {}

void HttpRequestHandle::Cancel() {
    if (!state_ || state_->completed || state_->cancelled) {
        return;
    }
    state_->cancelled = true;
    // Dropping the callbacks at once also releases whatever they captured.
    state_->callbacks = {};
    // The state refers to the worker weakly, so a cancel after the worker is gone just skips the
    // wake-up.
    if (auto worker = state_->worker.lock()) {
        worker->Wake();
    }
}

bool HttpRequestHandle::IsPending() const {
    return state_ && !state_->completed && !state_->cancelled;
}

HttpClient::HttpClient(MainThreadDispatcher& dispatcher, HttpClientOptions options)
    : dispatcher_(dispatcher),
      alive_(std::make_shared<bool>(true)),
      worker_(std::make_shared<detail::HttpWorker>(dispatcher_, alive_, std::move(options))) {}

HttpClient::~HttpClient() {
    // Results already posted see this and drop themselves; the worker then stops.
    *alive_ = false;
    worker_.reset();
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallbacks callbacks) {
    // Logged before the request is moved from below, and through RedactUrl so that the URL's query
    // and credentials stay out of the log.
    Log::InfoF("HTTP {} {}", HttpMethodName(request.method), RedactUrl(request.url));
    auto state = std::make_shared<detail::HttpRequestState>();
    state->request = std::move(request);
    state->callbacks = std::move(callbacks);
    state->worker = worker_;
    worker_->Submit(state);
    return HttpRequestHandle(std::move(state));
}

}  // namespace eng
