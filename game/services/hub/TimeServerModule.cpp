#include "game/services/hub/TimeServerModule.h"

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace KYV {

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    m_LastRequestTime = eng::Time::realtimeSinceStartup();
    m_IsHaveServerResult = false;
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        if (callback) {
            callback(true);
        }
        return;
    }
    eng::Log::Info("Error get time server: no request client in this build");
    if (callback) {
        callback(m_TimeCheckType != TimeCheckType::AllOnline);
    }
}

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    if (eng::Component* host = host_.Get()) {
        host->StartCoroutine(AutoRequest(std::move(callback)));
    }
}

eng::Task<void> TimeServerModule::AutoRequest(std::function<void(bool)> callback) {
    while (true) {
        co_await eng::NextFrame();
        const double now = eng::Time::realtimeSinceStartup();
        if (m_LastRequestTime == 0.0 || now - m_LastRequestTime >= m_TimeDelayRequest) {
            RequestTimeNow(callback);
        }
    }
}

std::int64_t TimeServerModule::GetTimeNowToLocal() {
    return eng::Clock::NowTicks();
}

std::int64_t TimeServerModule::GetTimeNow() {
    return eng::Clock::NowTicks();
}

}  // namespace KYV
