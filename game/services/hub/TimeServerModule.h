#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/services/hub/contracts/ITimeServer.h"

namespace KYV {

// The server-time service: the check policy, the address, one cycle now and a cycle every
// `delayTime` real seconds, run on the host's frame schedule. Under AllOffline (the record's
// default) no request is sent and every cycle reports success at once. Otherwise a cycle
// GETs the time server, whose whole body is the decimal count of seconds since 1970 UTC:
// under AllOnline only a valid answer succeeds, under Mix every cycle does, and in both the
// snapshot is set only by a valid answer (the getters answer with the device clock until
// then). The snapshot is not advanced with time. At most one request runs at a time; it
// gives up after `kRequestTimeout` and then takes the failure road.
class TimeServerModule : public ITimeServer {
  public:
    static constexpr std::chrono::seconds kRequestTimeout{10};

    // Without a client every request fails as one without a connection would.
    explicit TimeServerModule(eng::Component* host = nullptr, eng::HttpClient* client = nullptr)
        : host_(host), client_(client) {}
    ~TimeServerModule() override;

    void SetCheckType(TimeCheckType type) override { m_TimeCheckType = type; }
    void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() override { return m_IsHaveServerResult; }
    // Local ticks of the last valid answer, else the device's local time.
    std::int64_t GetTimeNowToLocal() override;
    // UTC ticks of the last valid answer, else the device's UTC time.
    std::int64_t GetTimeNow() override;
    void SetServerURL(const std::string& url) override;

    // Calls back with what the policy makes of `result`.
    void RaiseCallbacks(const std::function<void(bool)>& callback, bool result) const;

    // One frame of the automatic routine: a cycle when none ran yet or the interval passed.
    void Tick(const std::function<void(bool)>& callback);
    // The time-out of one request (kRequestTimeout unless changed).
    void SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
    bool IsRequesting() const { return m_RequestCorou.IsPending(); }

    TimeCheckType CheckType() const { return m_TimeCheckType; }
    const std::string& ServerURL() const { return serverURL_; }

    // The seconds of a server answer: a signed decimal integer, white space around it.
    static bool ParseUnixSeconds(std::string_view text, std::int64_t& seconds);

  private:
    eng::Task<void> AutoRequest(std::function<void(bool)> callback);
    void Finish(const std::function<void(bool)>& callback, const eng::HttpResponse& response,
                double startedAt);

    eng::WeakRef<eng::Component> host_;
    eng::HttpClient* client_ = nullptr;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    std::string serverURL_;
    float m_TimeDelayRequest = 60.0f;
    double m_LastRequestTime = 0.0;
    bool m_IsHaveServerResult = false;
    std::int64_t m_NowToLocal = 0;
    std::int64_t m_Now = 0;
    eng::HttpRequestHandle m_RequestCorou;
    std::chrono::milliseconds requestTimeout_{kRequestTimeout};
};

}  // namespace KYV
