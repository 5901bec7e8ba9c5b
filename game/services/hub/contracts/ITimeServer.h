#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/services/hub/contracts/SdkState.h"

namespace KYV {

// The server-time service. Instants are ticks (100 ns from 0001-01-01).
class ITimeServer {
  public:
    virtual ~ITimeServer() = default;
    virtual void SetCheckType(TimeCheckType type) = 0;
    // Requests again and again, `delayTime` seconds apart; `callback` after every request.
    virtual void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) = 0;
    // One request now.
    virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
    // A valid answer is held.
    virtual bool IsHaveTimeNow() = 0;
    virtual std::int64_t GetTimeNowToLocal() = 0;
    virtual std::int64_t GetTimeNow() = 0;
    virtual void SetServerURL(const std::string& url) = 0;
};

}  // namespace KYV
