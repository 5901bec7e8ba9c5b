#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/services/IDataService.h"
#include "game/services/ab_tests/ABTestConfig.h"
#include "game/services/hub/contracts/IAnalyticABTestService.h"

namespace KYV {

// The local A/B test service: assigns a player to a variant of a test once, by a weighted
// draw from the engine's random source (so a seeded run assigns the same variant), stores
// the variant index in the plain preference store under the test's key and answers what
// is stored. Main thread only.
class AnalyticABTestModule : public IAnalyticABTestService {
  public:
    AnalyticABTestModule(IDataService& data,
                         const std::vector<std::shared_ptr<ABTestConfig>>& configs);

    void SetUpTest(std::shared_ptr<ABTestConfig> config, bool isNewInstall,
                   std::function<void(const std::string&)> actionLog) override;
    bool IsActive(const std::string& keyNameAB) override;
    bool HasValue(const std::string& keyNameAB) override;
    // A configured test answers its forced value, else the stored (or its default) variant
    // folded into its variant count; any other key answers the stored int or `defaultValue`.
    int GetValue(const std::string& keyNameAB, int defaultValue) override;
    void SetValue(const std::string& keyNameAB, int value) override;
    std::shared_ptr<ABTestConfig> GetConfig(const std::string& keyNameAB) override;
    int GetOldUserAbTestValue(const ABTestConfig& config) override;

    // Whether the test passes every check; each finding is logged.
    static bool Validate(const ABTestConfig& config);

  private:
    IDataService& m_Data;
    std::map<std::string, std::shared_ptr<ABTestConfig>> m_Configs;
};

}  // namespace KYV
