#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KYV {

class ABTestConfig;

// One test with one of its variants: the test, its date (yyyymmdd) and the variant's number.
struct ABTestDate {
    std::shared_ptr<const ABTestConfig> config;
    int date = 0;
    int version = 0;

    // The test key, "_v" and the variant number.
    std::string FullVersion() const;
};

// One local A/B test: its key ("AB_" followed by the date as yyyymmdd, also the storage key
// of the player's variant), its variant names (the key, "_v" and the variant number), one
// weight per variant and the flags that say who may be assigned.
class ABTestConfig : public std::enable_shared_from_this<ABTestConfig> {
  public:
    static constexpr const char* RESULT_PREFIX = "ResultAb";
    static constexpr const char* UPDATE_PREFIX = "UpdateAb";

    std::string KeyName;
    bool IsActive = false;
    bool IsOnlyNewInstall = false;
    bool IsOverride = false;
    std::vector<std::string> ListEventsAB;
    std::vector<int> ListRandomRatio;
    int DefaultValue = 0;
    bool IsForceValue = false;
    int ForceValue = 0;
    std::string platform;
    std::string customResultAction;
    std::string customUpdateAction;
    bool isSemiOverride = false;
    float percentOverride = 0.0f;

    // The integer after the last "_" of the key (0 when there is none).
    int Date() const;
    // The integer after the last "v" of variant `index` (0 when there is none).
    int GetVersion(int index) const;
    ABTestDate GetAbTestDate(int index) const;
    // The update action's name for "UpdateAb", else the result action's.
    std::string GetAbTestAction(const std::string& prefix) const;
    std::string GetUpdateAbTestAction() const;
    std::string GetResultAbTestAction() const;
    // True when `name` or the test's platform is blank, else the two compared without
    // letter case.
    bool IsPlatform(const std::string& name) const;
    // The last variant name, or empty text when there is none.
    std::string GetLastAbName() const;
    // False unless percentOverride > 0; else whether a draw in [0, 100] falls at or under it.
    bool CheckSemiOverride() const;
    // Every weight 1 and the variants named on from the first one's number.
    void SetDefaultRatioAndAB();
    // Variant `index`'s name, or empty text when the index is outside the list.
    std::string VariantName(int index) const;
};

}  // namespace KYV
