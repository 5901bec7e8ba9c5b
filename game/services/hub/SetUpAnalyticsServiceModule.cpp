/*
 * Runs a dependency check at most once and reports its outcome through a stored callback. Init
 * moves the state from NotInit to Initializing and hands the check's text to OnDependencyCheck,
 * which settles on Initialized or FailInit. Both end states are final, so a failed start is not
 * retried.
 */
#include "game/services/hub/SetUpAnalyticsServiceModule.h"

#include "engine/log/Log.h"

namespace KYV {
namespace {

constexpr const char* kAvailable = "available";
// The analytics SDK's application on a desktop build.
constexpr const char* kDesktopApplication = "desktop";

}  // namespace

void SetUpAnalyticsServiceModule::Init(std::function<void(bool)> callback) {
    // Stored before the state is looked at, so a call made during the check still takes over the
    // pending answer.
    m_CallBack = std::move(callback);
    switch (m_State) {
        case SdkState::FailInit:
            eng::Log::Error("Analytics SDK: initialisation asked after it failed");
            if (m_CallBack) {
                m_CallBack(false);
            }
            return;
        case SdkState::Initialized:
            eng::Log::Error("Analytics SDK: initialisation asked twice");
            eng::Log::WarningF("Analytics SDK app: {}", kDesktopApplication);
            if (m_CallBack) {
                m_CallBack(true);
            }
            return;
        case SdkState::Initializing:
            eng::Log::Error("Analytics SDK: initialisation asked while it runs");
            return;
        case SdkState::NotInit:
            break;
    }
    // Set before the check runs: an Init made from inside it then returns early instead of
    // starting a second check.
    m_State = SdkState::Initializing;
    OnDependencyCheck(check_ ? check_() : kAvailable);
}

void SetUpAnalyticsServiceModule::OnDependencyCheck(const std::string& result) {
    if (result == kAvailable) {
        // The state changes before the callback, which therefore already sees IsReady as true.
        m_State = SdkState::Initialized;
        eng::Log::WarningF("Analytics SDK app: {}", kDesktopApplication);
        if (m_CallBack) {
            m_CallBack(true);
        }
        return;
    }
    m_State = SdkState::FailInit;
    eng::Log::ErrorF("Analytics SDK: could not resolve all dependencies: {}", result);
    if (m_CallBack) {
        m_CallBack(false);
    }
}

}  // namespace KYV
