#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "game/services/hub/contracts/ITimeServer.h"

namespace eng {
class Component;
}  // namespace eng

namespace KYV {

// The server-time service as far as the hub's start-up needs it: the check policy, the
// address, one cycle now and a cycle every `delayTime` real seconds, run on the host's
// frame schedule. Under AllOffline (the record's default) no request is sent and every
// cycle reports success at once. This build sends no request under the other policies
// either: a cycle then fails as a request without an answer would (false under AllOnline,
// true under Mix), and the getters answer with the device clock.
class TimeServerModule : public ITimeServer {
  public:
    explicit TimeServerModule(eng::Component* host = nullptr) : host_(host) {}

    void SetCheckType(TimeCheckType type) override { m_TimeCheckType = type; }
    void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() override { return m_IsHaveServerResult; }
    std::int64_t GetTimeNowToLocal() override;
    std::int64_t GetTimeNow() override;
    void SetServerURL(const std::string& url) override { serverURL_ = url; }

    TimeCheckType CheckType() const { return m_TimeCheckType; }
    const std::string& ServerURL() const { return serverURL_; }

  private:
    eng::Task<void> AutoRequest(std::function<void(bool)> callback);

    eng::WeakRef<eng::Component> host_;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    std::string serverURL_;
    float m_TimeDelayRequest = 60.0f;
    double m_LastRequestTime = 0.0;
    bool m_IsHaveServerResult = false;
};

}  // namespace KYV
