#pragma once

#include <functional>
#include <memory>
#include <string>

namespace KYV {

class ABTestConfig;

// The local A/B test storage.
class IAnalyticABTestService {
  public:
    virtual ~IAnalyticABTestService() = default;
    // Checks one test and assigns the player to a variant once; `actionLog` reports the
    // assigned variant's name.
    virtual void SetUpTest(std::shared_ptr<ABTestConfig> config, bool isNewInstall,
                           std::function<void(const std::string&)> actionLog) = 0;
    virtual bool IsActive(const std::string& keyNameAB) = 0;
    virtual bool HasValue(const std::string& keyNameAB) = 0;
    // The player's variant.
    virtual int GetValue(const std::string& keyNameAB, int defaultValue) = 0;
    virtual void SetValue(const std::string& keyNameAB, int value) = 0;
    // The test of that key, or none.
    virtual std::shared_ptr<ABTestConfig> GetConfig(const std::string& keyNameAB) = 0;
    // A variant drawn for a player who is moved to a test.
    virtual int GetOldUserAbTestValue(const ABTestConfig& config) = 0;
};

}  // namespace KYV
