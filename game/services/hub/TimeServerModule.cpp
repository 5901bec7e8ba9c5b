/*
 * Fetches the current time from a server and keeps it as a pair of UTC and local tick values.
 * RequestTimeAuto starts a coroutine that calls Tick each frame, Tick calls RequestTimeNow when
 * the interval is over, and the HTTP answer ends in Finish, which stores the pair or reports
 * failure. The request handle and the result flag tie these together: the first blocks overlapping
 * requests, the second tells the getters whether to use the stored pair or the device clock.
 */
#include "game/services/hub/TimeServerModule.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "engine/scene/Component.h"

namespace KYV {

TimeServerModule::~TimeServerModule() {
    // No answer may reach a module that is gone.
    m_RequestCorou.Cancel();
}

void TimeServerModule::SetServerURL(const std::string& url) {
    serverURL_ = url;
    eng::Log::Info("Set server url: " + eng::RedactUrl(url));
}

void TimeServerModule::RaiseCallbacks(const std::function<void(bool)>& callback,
                                      bool result) const {
    // A failure counts as one only under AllOnline; under the other policies the callback gets
    // true even when result is false.
    if (callback) {
        callback(m_TimeCheckType != TimeCheckType::AllOnline || result);
    }
}

bool TimeServerModule::ParseUnixSeconds(std::string_view text, std::int64_t& seconds) {
    return eng::ParseWholeNumber(text, seconds);
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    // The callback of a call that arrives during a request is dropped without being called.
    if (m_RequestCorou.IsPending()) {
        return;
    }
    // Stamped at the start of the cycle, whatever its outcome, so a failed request also waits out
    // the full interval before Tick tries again.
    m_LastRequestTime = eng::Time::realtimeSinceStartup();
    // From here until a valid answer arrives the getters fall back to the device clock, even if an
    // earlier cycle had succeeded.
    m_IsHaveServerResult = false;
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        if (callback) {
            callback(true);
        }
        return;
    }
    if (client_ == nullptr || !eng::IsSecureOrLoopbackUrl(serverURL_)) {
        eng::Log::Info(client_ == nullptr ? std::string("Error get time server: no request client")
                                          : "Error get time server: refused address " +
                                                eng::RedactUrl(serverURL_));
        RaiseCallbacks(callback, false);
        return;
    }
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Get;
    request.url = serverURL_;
    request.timeout = requestTimeout_;
    // Connecting may not take longer than the whole request is allowed to.
    request.connectTimeout = std::min(request.connectTimeout, requestTimeout_);
    // The expected body is a single number, so a small cap is enough.
    request.maxBytes = 4096;
    const double startedAt = eng::Time::time();
    eng::HttpCallbacks callbacks;
    callbacks.onComplete = [this, callback = std::move(callback),
                            startedAt](eng::HttpResponse response) {
        Finish(callback, response, startedAt);
    };
    m_RequestCorou = client_->Send(std::move(request), std::move(callbacks));
}

void TimeServerModule::Finish(const std::function<void(bool)>& callback,
                              const eng::HttpResponse& response, double startedAt) {
    // Cleared before any callback runs, so that a callback may start the next request at once.
    m_RequestCorou = {};
    eng::Log::Info("time run:" + std::to_string(eng::Time::time() - startedAt));
    std::string message;
    if (!response.Ok()) {
        message = "Error get time server: " + (response.error != eng::HttpError::None
                                                   ? response.errorMessage
                                                   : "HTTP " + std::to_string(response.status));
    } else {
        eng::Log::Info("TimeServer: " + response.body);
        std::int64_t seconds = 0;
        // The bounds keep the tick sum below from overflowing at the top and from going under zero
        // at the bottom. An answer of 0 passes and gives exactly kUnixEpochTicks.
        if (!ParseUnixSeconds(response.body, seconds) ||
            seconds > (INT64_MAX - eng::kUnixEpochTicks) / eng::kTicksPerSecond ||
            seconds < -eng::kUnixEpochTicks / eng::kTicksPerSecond) {
            message = "error to long";
        } else {
            m_Now = eng::kUnixEpochTicks + seconds * eng::kTicksPerSecond;
            m_NowToLocal = eng::Clock::UtcToLocal(m_Now);
            eng::Log::Info("Time Server now:" + eng::FormatIso8601(m_Now, 0, true));
            eng::Log::Info("Time Server to Local now:" + eng::FormatIso8601(m_NowToLocal));
            m_IsHaveServerResult = true;
            if (callback) {
                callback(true);
            }
            return;
        }
    }
    eng::Log::Info(message);
    RaiseCallbacks(callback, false);
}

void TimeServerModule::Tick(const std::function<void(bool)>& callback) {
    const double now = eng::Time::realtimeSinceStartup();
    // Zero stands for no request yet, which makes the first Tick ask at once. With a delay of 60
    // and a last request at 100, the next one goes out at 160.
    if (m_LastRequestTime == 0.0 || now - m_LastRequestTime >= m_TimeDelayRequest) {
        RequestTimeNow(callback);
    }
}

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    // The host is held weakly; if it is gone, the new interval is kept but no routine starts.
    if (eng::Component* host = host_.Get()) {
        host->StartCoroutine(AutoRequest(std::move(callback)));
    }
}

eng::Task<void> TimeServerModule::AutoRequest(std::function<void(bool)> callback) {
    while (true) {
        // Waiting comes first, so the callback is not called from within RequestTimeAuto itself.
        co_await eng::NextFrame();
        Tick(callback);
    }
}

std::int64_t TimeServerModule::GetTimeNowToLocal() {
    return m_IsHaveServerResult ? m_NowToLocal : eng::Clock::NowTicks();
}

std::int64_t TimeServerModule::GetTimeNow() {
    return m_IsHaveServerResult ? m_Now : eng::Clock::UtcNowTicks();
}

}  // namespace KYV
