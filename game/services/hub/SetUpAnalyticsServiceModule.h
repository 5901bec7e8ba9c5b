#pragma once

#include <functional>
#include <string>

#include "game/services/hub/contracts/ISetUpSdkService.h"

namespace KYV {

// Starts the analytics service's SDK once. On a desktop build the SDK has no dependencies
// to check, so the check resolves as soon as it is asked. A second Init after the end
// answers at once with the outcome; one while the start runs only replaces the callback
// that will receive it.
class SetUpAnalyticsServiceModule : public ISetUpSdkService {
  public:
    // The outcome of the dependency check ("available" when the SDK can run).
    using DependencyCheck = std::function<std::string()>;

    explicit SetUpAnalyticsServiceModule(DependencyCheck check = {}) : check_(std::move(check)) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() override { return m_State; }
    bool IsReady() override { return m_State == SdkState::Initialized; }

  private:
    void OnDependencyCheck(const std::string& result);

    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_CallBack;
    DependencyCheck check_;
};

}  // namespace KYV
