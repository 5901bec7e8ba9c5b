/*
 * Serves configuration values from one JSON document fetched over HTTP, on top of defaults that
 * hold until fetched values are activated. Fetch stores the continuation, sends the request and
 * leaves the answer to OnResponse, which parses it into fetched_ and ends in Finish. Activate then
 * builds active_, the list Values returns, so a caller sets defaults and time-out first, fetches,
 * and activates from the continuation.
 */
#include "game/services/remote_config/DesktopRemoteConfigService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace KYV {

DesktopRemoteConfigService::DesktopRemoteConfigService(eng::MainThreadDispatcher& dispatcher,
                                                       std::string address,
                                                       std::string authorization)
    : dispatcher_(dispatcher),
      address_(std::move(address)),
      authorization_(std::move(authorization)) {}

void DesktopRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    defaults_ = defaults;
    // Once a list is being served, new defaults do not alter it here; the next successful Activate
    // merges them in.
    if (active_.empty()) {
        active_.assign(defaults_.begin(), defaults_.end());
    }
}

bool DesktopRemoteConfigService::ParseDocument(
    const std::string& text, std::vector<std::pair<std::string, std::string>>& values) {
    // The depth is checked while parsing, so a deeply nested document is refused before it
    // is built.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) {
                // Returning false discards the value but parsing goes on, so this flag is what
                // makes ParseDocument refuse the text afterwards.
                tooDeep = true;
                return false;
            }
            return true;
        };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, limitDepth, true);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (tooDeep || !document.is_object()) {
        return false;
    }
    // Cleared only once the text has passed the checks, so a refused document leaves the caller's
    // earlier values alone.
    values.clear();
    // nlohmann::json keeps object keys sorted, so the pairs come out in key order.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values.emplace_back(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            values.emplace_back(key, value.get<bool>() ? "True" : "False");
        } else {
            // Numbers, null, arrays and nested objects become compact JSON text: 5 gives "5".
            values.emplace_back(key, value.dump());
        }
    }
    return true;
}

void DesktopRemoteConfigService::Fetch(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
    status_ = RemoteFetchStatus::Pending;
    if (address_.empty()) {
        eng::Log::Info("Remote config: no address is set, the defaults hold");
        status_ = RemoteFetchStatus::Failure;
        reason_ = RemoteFailureReason::Error;
        // Answered through the queue, like any fetch.
        std::weak_ptr<bool> alive = alive_;
        // The task may run after this service is gone, so it checks alive before touching any
        // member.
        dispatcher_.Post([this, alive] {
            if (alive.lock()) {
                Finish();
            }
        });
        return;
    }
    if (!client_) {
        client_ = std::make_unique<eng::HttpClient>(dispatcher_);
    }
    eng::HttpRequest request;
    request.url = address_;
    request.timeout = timeout_;
    // Connecting may not take longer than the whole request: with a time-out of 5 s, a longer
    // connect limit is cut to 5 s.
    request.connectTimeout = std::min(timeout_, request.connectTimeout);
    request.maxBytes = kMaxBytes;
    if (!authorization_.empty()) {
        request.headers.push_back({"Authorization", authorization_});
    }
    eng::HttpCallbacks callbacks;
    callbacks.onComplete = [this](eng::HttpResponse response) { OnResponse(response); };
    request_ = client_->Send(std::move(request), std::move(callbacks));
}

void DesktopRemoteConfigService::OnResponse(const eng::HttpResponse& response) {
    // Failure is assumed up front, so just the last branch has to record success.
    status_ = RemoteFetchStatus::Failure;
    reason_ = RemoteFailureReason::Error;
    if (!response.Ok()) {
        eng::Log::WarningF("Remote config: no answer ({} {})", response.status,
                           eng::HttpErrorName(response.error));
    } else if (!ParseDocument(response.body, fetched_)) {
        eng::Log::Warning("Remote config: the answer is not a JSON object, the defaults hold");
    } else {
        status_ = RemoteFetchStatus::Success;
        reason_ = RemoteFailureReason::Unknown;
        lastFetchTime_ = "this run";
    }
    Finish();
}

void DesktopRemoteConfigService::Finish() {
    // Moved out before the call because the continuation may start another Fetch, whose new
    // onDone_ must not be wiped afterwards.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) {
        done();
    }
}

void DesktopRemoteConfigService::Activate() {
    if (status_ != RemoteFetchStatus::Success) {
        return;
    }
    // Fetched keys first, in the document's order; defaults the document leaves out after.
    active_ = fetched_;
    for (const auto& [key, value] : defaults_) {
        const bool listed =
            std::any_of(active_.begin(), active_.end(),
                        [&key = key](const auto& entry) { return entry.first == key; });
        if (!listed) {
            active_.emplace_back(key, value);
        }
    }
}

std::vector<std::pair<std::string, std::string>> DesktopRemoteConfigService::Values() const {
    return active_;
}

}  // namespace KYV
